-- Users, refresh tokens and one-time codes of the authentication service, and the helpers through
-- which policies and procedures read the request's claims.
create schema if not exists auth;
grant usage on schema auth to anon, authenticated, service_role;

create table if not exists auth.users (
  id uuid primary key default gen_random_uuid(),
  email text not null unique,
  encrypted_password text not null,
  raw_user_meta_data jsonb not null default '{}'::jsonb,
  email_confirmed_at timestamptz default now(),
  last_sign_in_at timestamptz,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

-- Refresh tokens are single use: a used token stays with `revoked` set so that a replay is refused.
create table if not exists auth.refresh_tokens (
  token_hash text primary key,
  user_id uuid not null references auth.users(id) on delete cascade,
  revoked boolean not null default false,
  created_at timestamptz not null default now()
);

-- Authorisation codes of the browser sign-in: single use, five minutes, bound to an S256 challenge.
create table if not exists auth.flow_codes (
  code_hash text primary key,
  user_id uuid not null references auth.users(id) on delete cascade,
  code_challenge text not null,
  created_at timestamptz not null default now(),
  used_at timestamptz
);

create or replace function auth.jwt() returns jsonb
language sql stable as $$
  select coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

create or replace function auth.uid() returns uuid
language sql stable as $$
  select nullif(auth.jwt() ->> 'sub', '')::uuid
$$;

create or replace function auth.role() returns text
language sql stable as $$
  select auth.jwt() ->> 'role'
$$;

grant execute on function auth.jwt(), auth.uid(), auth.role() to anon, authenticated, service_role;

-- Called by the stand-in as the database owner, never through the REST interface.
create or replace function auth.create_user(p_email text, p_password text, p_meta jsonb default '{}')
returns uuid language plpgsql as $$
declare
  v_id uuid;
begin
  if p_email is null or position('@' in p_email) < 2 then
    raise exception using errcode = '22023', message = 'invalid email';
  end if;
  if p_password is null or length(p_password) < 6 then
    raise exception using errcode = '22023', message = 'password should be at least 6 characters';
  end if;
  insert into auth.users (email, encrypted_password, raw_user_meta_data)
  values (lower(p_email), crypt(p_password, gen_salt('bf', 6)), coalesce(p_meta, '{}'))
  returning id into v_id;
  return v_id;
end
$$;

create or replace function auth.check_password(p_email text, p_password text)
returns uuid language sql as $$
  update auth.users set last_sign_in_at = now()
  where email = lower(p_email) and encrypted_password = crypt(p_password, encrypted_password)
  returning id
$$;

-- Takes a refresh token once: the row is revoked in the same statement, so two concurrent uses
-- cannot both succeed.
create or replace function auth.take_refresh_token(p_token text)
returns uuid language sql as $$
  update auth.refresh_tokens set revoked = true
  where token_hash = encode(digest(p_token, 'sha256'), 'hex') and not revoked
  returning user_id
$$;

create or replace function auth.store_refresh_token(p_token text, p_user uuid)
returns void language sql as $$
  insert into auth.refresh_tokens (token_hash, user_id) values (encode(digest(p_token, 'sha256'), 'hex'), p_user)
$$;

create or replace function auth.store_flow_code(p_code text, p_user uuid, p_challenge text)
returns void language sql as $$
  insert into auth.flow_codes (code_hash, user_id, code_challenge)
  values (encode(digest(p_code, 'sha256'), 'hex'), p_user, p_challenge)
$$;

-- Takes a code once, within five minutes, when the verifier's S256 digest matches the challenge.
create or replace function auth.take_flow_code(p_code text, p_verifier text)
returns uuid language sql as $$
  update auth.flow_codes set used_at = now()
  where code_hash = encode(digest(p_code, 'sha256'), 'hex')
    and used_at is null
    and created_at > now() - interval '5 minutes'
    and code_challenge = rtrim(translate(encode(digest(p_verifier, 'sha256'), 'base64'), '+/', '-_'), '=')
  returning user_id
$$;

create or replace function auth.revoke_sessions(p_user uuid)
returns void language sql as $$
  update auth.refresh_tokens set revoked = true where user_id = p_user and not revoked
$$;
