-- A user's personal workspace has the user's id as its id, on the device and here alike, so that
-- the app knows it as the one it must never evict, leave or delete. The name is the app's default
-- for a user without a display name; the app keeps its own name for it.
create or replace function public.ensure_personal_workspace(p_sport_id text default null)
returns text language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_id text;
begin
  select id into v_id from public.workspaces where created_by = v_uid and is_personal;
  if v_id is null then
    insert into public.workspaces (id, name, created_by, sport_id, is_personal)
    values (v_uid::text, 'My workspace', v_uid, coalesce(nullif(p_sport_id, ''), 'football'), true)
    on conflict do nothing returning id into v_id;
    if v_id is null then
      select id into v_id from public.workspaces where created_by = v_uid and is_personal;
    end if;
  end if;
  insert into public.workspace_members (workspace_id, user_id, role) values (v_id, v_uid, 'owner')
  on conflict (workspace_id, user_id) do update set role = 'owner', status = 'active', revoked_at = null,
    updated_at = now();
  return v_id;
end
$$;

grant execute on function public.ensure_personal_workspace(text) to authenticated;
