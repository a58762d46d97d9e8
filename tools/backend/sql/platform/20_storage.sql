-- Object storage: buckets and object rows; the bytes live beside the cluster, named by object id.
create schema if not exists storage;
grant usage on schema storage to anon, authenticated, service_role;

create table if not exists storage.buckets (
  id text primary key,
  public boolean not null default false,
  created_at timestamptz not null default now()
);

create table if not exists storage.objects (
  id uuid primary key default gen_random_uuid(),
  bucket_id text not null references storage.buckets(id),
  name text not null,
  owner uuid,
  content_type text,
  size bigint not null default 0,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  unique (bucket_id, name)
);

alter table storage.objects enable row level security;
grant select, insert, update, delete on storage.objects to authenticated, service_role;
grant select on storage.buckets to anon, authenticated, service_role;

-- The first folder of an object's name, where the project's policies keep the workspace id.
create or replace function storage.first_folder(p_name text) returns text
language sql immutable as $$
  select split_part(p_name, '/', 1)
$$;
grant execute on function storage.first_folder(text) to anon, authenticated, service_role;
