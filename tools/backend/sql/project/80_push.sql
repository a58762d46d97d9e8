-- The push tokens of the users' devices. A user reaches only the rows of their own devices: the
-- policies below hold for the REST table and for the procedure alike, which runs as its caller.
create table if not exists public.device_tokens (
  user_id uuid not null default auth.uid() references public.profiles(id) on delete cascade,
  token text not null,
  platform text,
  locale text,
  updated_at timestamptz not null default now(),
  primary key (user_id, token)
);

alter table public.device_tokens enable row level security;
revoke all on public.device_tokens from public;
grant select, insert, delete on public.device_tokens to authenticated;

drop policy if exists device_tokens_own_select on public.device_tokens;
create policy device_tokens_own_select on public.device_tokens for select to authenticated
  using (user_id = auth.uid());
drop policy if exists device_tokens_own_insert on public.device_tokens;
create policy device_tokens_own_insert on public.device_tokens for insert to authenticated
  with check (user_id = auth.uid());
drop policy if exists device_tokens_own_delete on public.device_tokens;
create policy device_tokens_own_delete on public.device_tokens for delete to authenticated
  using (user_id = auth.uid());

-- Forgets the caller's token; a token of another user stays, and an unknown one is no error.
create or replace function public.unregister_device_token(p_token text) returns void
language plpgsql security invoker set search_path = public as $$
begin
  perform public.require_user();
  delete from public.device_tokens where token = p_token and user_id = auth.uid();
end
$$;

revoke all on function public.unregister_device_token(text) from public;
grant execute on function public.unregister_device_token(text) to authenticated;
