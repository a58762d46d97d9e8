-- The project's tables: profiles, workspaces and their members, the six synchronised root tables
-- and the change feed's bookkeeping.
create table if not exists public.profiles (
  id uuid primary key references auth.users(id) on delete cascade,
  display_name text,
  nickname text unique,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table if not exists public.workspaces (
  id text primary key default gen_random_uuid()::text,
  name text not null,
  created_by uuid not null references public.profiles(id),
  sport_id text not null default 'football',
  is_personal boolean not null default false,
  version bigint not null default 1,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  deleted_at timestamptz
);
-- One personal workspace per user.
create unique index if not exists workspaces_one_personal on public.workspaces (created_by) where is_personal;

create table if not exists public.workspace_members (
  id text primary key default gen_random_uuid()::text,
  workspace_id text not null references public.workspaces(id) on delete cascade,
  user_id uuid not null references public.profiles(id) on delete cascade,
  role text not null check (role in ('owner', 'editor', 'viewer')),
  status text not null default 'active' check (status in ('active', 'revoked')),
  revoked_at timestamptz,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  unique (workspace_id, user_id)
);

create table if not exists public.workspace_invites (
  id text primary key default gen_random_uuid()::text,
  workspace_id text not null references public.workspaces(id) on delete cascade,
  email text not null,
  role text not null check (role in ('editor', 'viewer')),
  invited_by uuid not null references public.profiles(id),
  status text not null default 'pending',
  created_at timestamptz not null default now(),
  unique (workspace_id, email)
);

-- Head of each workspace's change feed; the sequence itself is global so that one ordering serves
-- the workspace feeds and the shared feed. `floor_seq` is the oldest cursor still served and
-- `schema_generation` changes when a workspace's data must be pulled again from the start.
create sequence if not exists public.sync_seq;
create table if not exists public.workspace_sync_heads (
  workspace_id text primary key references public.workspaces(id) on delete cascade,
  head_seq bigint not null default 0,
  floor_seq bigint not null default 0,
  schema_generation integer not null default 1
);

-- Each root row keeps its cloud form in `body`; the columns beside it are the server's own.
do $$
declare
  t text;
begin
  foreach t in array array['teams', 'players', 'field_views', 'tactics', 'matches', 'match_tactics'] loop
    execute format($f$
      create table if not exists public.%I (
        id text primary key,
        workspace_id text not null references public.workspaces(id) on delete cascade,
        version bigint not null default 1,
        body jsonb not null,
        created_at timestamptz not null default now(),
        updated_at timestamptz not null default now(),
        deleted_at timestamptz,
        seq bigint not null
      )$f$, t);
    execute format('create index if not exists %I on public.%I (workspace_id, seq)', t || '_feed', t);
  end loop;
end
$$;

-- Operations already applied, so that a resent op answers as it did the first time.
create table if not exists public.sync_applied_ops (
  op_id text primary key,
  table_name text not null,
  root_id text not null,
  version bigint not null,
  applied_by uuid not null,
  applied_at timestamptz not null default now()
);

create table if not exists public.content_shares (
  id text primary key default gen_random_uuid()::text,
  entity_type text not null check (entity_type in ('tactic', 'match')),
  entity_id text not null,
  source_workspace_id text not null references public.workspaces(id) on delete cascade,
  from_user_id uuid not null references public.profiles(id) on delete cascade,
  to_user_id uuid not null references public.profiles(id) on delete cascade,
  status text not null default 'active' check (status in ('active', 'revoked')),
  created_at timestamptz not null default now(),
  revoked_at timestamptz
);
create unique index if not exists content_shares_one_active
  on public.content_shares (entity_type, entity_id, to_user_id) where status = 'active';

create table if not exists public.content_notifications (
  id text primary key default gen_random_uuid()::text,
  user_id uuid not null references public.profiles(id) on delete cascade,
  actor_id uuid references public.profiles(id) on delete set null,
  kind text not null,
  entity_type text,
  entity_id text,
  record_id text,
  read_at timestamptz,
  target_removed_at timestamptz,
  created_at timestamptz not null default now()
);

create table if not exists public.content_comments (
  id text primary key default gen_random_uuid()::text,
  entity_type text not null check (entity_type in ('tactic', 'match')),
  entity_id text not null,
  author_id uuid not null references public.profiles(id) on delete cascade,
  body text not null,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  deleted_at timestamptz
);

create table if not exists public.content_thread_reads (
  user_id uuid not null references public.profiles(id) on delete cascade,
  entity_type text not null,
  entity_id text not null,
  last_read_at timestamptz not null default now(),
  primary key (user_id, entity_type, entity_id)
);

-- A profile for every new user.
create or replace function public.handle_new_user() returns trigger
language plpgsql security definer set search_path = public as $$
begin
  insert into public.profiles (id, display_name)
  values (new.id, nullif(trim(new.raw_user_meta_data ->> 'display_name'), ''))
  on conflict (id) do nothing;
  return new;
end
$$;
drop trigger if exists on_auth_user_created on auth.users;
create trigger on_auth_user_created after insert on auth.users
  for each row execute function public.handle_new_user();

insert into storage.buckets (id, public) values
  ('team-logos', false), ('player-photos', false), ('field-images', false)
on conflict (id) do nothing;
