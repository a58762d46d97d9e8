-- The user's own sports-data key, read back by the user's other devices. Only its owner reaches the
-- row; the sports-proxy function uses it on the caller's behalf.
--
-- The key is a secret of an outside service, so it is kept sealed at rest: the rows hold it
-- encrypted (PGP symmetric, AES-256) under a key of the database's own that no request role can
-- read, and `public.user_sports_credentials` is a view that opens the caller's own row only.
create schema if not exists private;
revoke all on schema private from public;
grant usage on schema private to authenticated;

create table if not exists private.sealing_keys (
  name text primary key,
  key bytea not null
);
revoke all on private.sealing_keys from public;
insert into private.sealing_keys (name, key) values ('sports_credentials', gen_random_bytes(32))
  on conflict (name) do nothing;

create or replace function private.seal_sports_key(p_plain text) returns bytea
language sql volatile security definer set search_path = public, private as $$
  select pgp_sym_encrypt(p_plain, encode(k.key, 'hex'), 'cipher-algo=aes256')
  from private.sealing_keys k where k.name = 'sports_credentials'
$$;
create or replace function private.open_sports_key(p_sealed bytea) returns text
language sql stable security definer set search_path = public, private as $$
  select pgp_sym_decrypt(p_sealed, encode(k.key, 'hex'))
  from private.sealing_keys k where k.name = 'sports_credentials'
$$;
revoke all on function private.seal_sports_key(text), private.open_sports_key(bytea) from public;
grant execute on function private.seal_sports_key(text), private.open_sports_key(bytea) to authenticated;

create table if not exists private.sports_credentials (
  user_id uuid primary key references public.profiles(id) on delete cascade,
  api_key_sealed bytea not null,
  updated_at timestamptz not null default now()
);
revoke all on private.sports_credentials from public;

-- A data folder made before the keys were sealed holds them in a plain table of this name.
do $$
begin
  if exists (select 1 from pg_class c join pg_namespace n on n.oid = c.relnamespace
             where n.nspname = 'public' and c.relname = 'user_sports_credentials' and c.relkind = 'r') then
    insert into private.sports_credentials (user_id, api_key_sealed, updated_at)
      select user_id, private.seal_sports_key(api_key), updated_at from public.user_sports_credentials
      on conflict (user_id) do nothing;
    drop table public.user_sports_credentials;
  end if;
end
$$;

-- Owned by the database owner, so the view reads the sealed rows itself and filters them to the
-- caller; the barrier keeps a caller's own conditions from seeing other rows first.
create or replace view public.user_sports_credentials with (security_barrier) as
  select c.user_id, private.open_sports_key(c.api_key_sealed) as api_key, c.updated_at
  from private.sports_credentials c
  where c.user_id = auth.uid();
revoke all on public.user_sports_credentials from public;
grant select, insert, update, delete on public.user_sports_credentials to authenticated;

-- Writes seal the key; another user's row is refused as the table's policy refused it, and an
-- insert of an existing row merges into it (what an upsert through the view asks for).
create or replace function private.write_sports_credentials() returns trigger
language plpgsql security definer set search_path = public, private as $$
begin
  if tg_op = 'DELETE' then
    delete from private.sports_credentials where user_id = old.user_id and user_id = auth.uid();
    return old;
  end if;
  if auth.uid() is null or new.user_id is distinct from auth.uid() then
    raise exception 'new row violates row-level security policy for table "user_sports_credentials"'
      using errcode = '42501';
  end if;
  if new.api_key is null then
    raise exception 'null value in column "api_key" of relation "user_sports_credentials"'
      using errcode = '23502';
  end if;
  new.updated_at := coalesce(new.updated_at, now());
  if tg_op = 'UPDATE' then
    update private.sports_credentials
      set user_id = new.user_id, api_key_sealed = private.seal_sports_key(new.api_key),
          updated_at = new.updated_at
      where user_id = old.user_id;
  else
    insert into private.sports_credentials (user_id, api_key_sealed, updated_at)
      values (new.user_id, private.seal_sports_key(new.api_key), new.updated_at)
      on conflict (user_id) do update set api_key_sealed = excluded.api_key_sealed,
                                          updated_at = excluded.updated_at;
  end if;
  return new;
end
$$;
revoke all on function private.write_sports_credentials() from public;
drop trigger if exists user_sports_credentials_write on public.user_sports_credentials;
create trigger user_sports_credentials_write instead of insert or update or delete
  on public.user_sports_credentials for each row execute function private.write_sports_credentials();
