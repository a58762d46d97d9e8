-- The user's own sports-data key, read back by the user's other devices. Only its owner reaches the
-- row; the sports-proxy function uses it on the caller's behalf.
create table if not exists public.user_sports_credentials (
  user_id uuid primary key references public.profiles(id) on delete cascade,
  api_key text not null,
  updated_at timestamptz not null default now()
);
alter table public.user_sports_credentials enable row level security;
grant select, insert, update, delete on public.user_sports_credentials to authenticated;
drop policy if exists sports_credentials_own on public.user_sports_credentials;
create policy sports_credentials_own on public.user_sports_credentials for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
