-- Workspaces and their people. Owners alone manage; a personal workspace is never deleted or left.
create or replace function public.require_owner(p_workspace_id text) returns void
language plpgsql stable security definer set search_path = public as $$
begin
  perform public.require_user();
  if not public.is_workspace_owner(p_workspace_id) then
    raise exception using errcode = '42501', message = 'only the owner can manage this workspace';
  end if;
end
$$;

create or replace function public.create_workspace(p_name text, p_sport_id text default 'football')
returns text language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_id text;
begin
  if nullif(trim(p_name), '') is null then
    raise exception using errcode = '22023', message = 'a workspace needs a name';
  end if;
  insert into public.workspaces (name, created_by, sport_id)
  values (trim(p_name), v_uid, coalesce(nullif(p_sport_id, ''), 'football')) returning id into v_id;
  insert into public.workspace_members (workspace_id, user_id, role) values (v_id, v_uid, 'owner');
  return v_id;
end
$$;

create or replace function public.ensure_personal_workspace(p_sport_id text default null)
returns text language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_id text;
begin
  select id into v_id from public.workspaces where created_by = v_uid and is_personal;
  if v_id is null then
    -- The user's id as its id, on the device and here alike: the workspace the app must never
    -- evict, leave or delete. The name is the app's default for a user without a display name.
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

create or replace function public.rename_workspace(p_workspace_id text, p_name text)
returns void language plpgsql security definer set search_path = public as $$
begin
  perform public.require_owner(p_workspace_id);
  if nullif(trim(p_name), '') is null then
    raise exception using errcode = '22023', message = 'a workspace needs a name';
  end if;
  update public.workspaces set name = trim(p_name), updated_at = now(), version = version + 1
  where id = p_workspace_id;
end
$$;

create or replace function public.delete_workspace(p_workspace_id text)
returns void language plpgsql security definer set search_path = public as $$
begin
  perform public.require_owner(p_workspace_id);
  if exists (select 1 from public.workspaces where id = p_workspace_id and is_personal) then
    raise exception using errcode = '42501', message = 'a personal workspace cannot be deleted';
  end if;
  update public.workspaces set deleted_at = now(), updated_at = now() where id = p_workspace_id;
  update public.workspace_members set status = 'revoked', revoked_at = now(), updated_at = now()
  where workspace_id = p_workspace_id and status = 'active';
  update public.content_shares set status = 'revoked', revoked_at = now()
  where source_workspace_id = p_workspace_id and status = 'active';
end
$$;

create or replace function public.leave_workspace(p_workspace_id text)
returns void language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
begin
  if public.workspace_role(p_workspace_id) is null then
    raise exception using errcode = '42501', message = 'not a member of this workspace';
  end if;
  if exists (select 1 from public.workspaces where id = p_workspace_id and is_personal) then
    raise exception using errcode = '42501', message = 'a personal workspace cannot be left';
  end if;
  if public.is_workspace_owner(p_workspace_id) then
    raise exception using errcode = '42501', message = 'the owner cannot leave; transfer the ownership first';
  end if;
  update public.workspace_members set status = 'revoked', revoked_at = now(), updated_at = now()
  where workspace_id = p_workspace_id and user_id = v_uid;
end
$$;

create or replace function public.invite_workspace_member(p_workspace_id text, p_email text, p_role text)
returns void language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_target uuid;
begin
  perform public.require_owner(p_workspace_id);
  if p_role is null or p_role not in ('editor', 'viewer') then
    raise exception using errcode = '22023', message = 'the role must be editor or viewer';
  end if;
  select id into v_target from auth.users where email = lower(trim(p_email));
  if v_target is null then
    raise exception using errcode = 'P0001', message = 'no user with this e-mail';
  end if;
  if v_target = v_uid then
    raise exception using errcode = '22023', message = 'you cannot invite yourself';
  end if;
  if exists (select 1 from public.workspace_members where workspace_id = p_workspace_id and user_id = v_target
             and status = 'active') then
    raise exception using errcode = '23505', message = 'this user is already a member';
  end if;
  insert into public.workspace_invites (workspace_id, email, role, invited_by)
  values (p_workspace_id, lower(trim(p_email)), p_role, v_uid)
  on conflict (workspace_id, email) do update set role = excluded.role, status = 'pending',
    invited_by = excluded.invited_by, created_at = now();
end
$$;

create or replace function public.accept_pending_invites()
returns integer language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_email text;
  v_count integer;
begin
  select email into v_email from auth.users where id = v_uid;
  with accepted as (
    update public.workspace_invites i set status = 'accepted'
    from public.workspaces w
    where i.email = v_email and i.status = 'pending' and w.id = i.workspace_id and w.deleted_at is null
    returning i.workspace_id, i.role
  ), joined as (
    insert into public.workspace_members (workspace_id, user_id, role)
    select workspace_id, v_uid, role from accepted
    on conflict (workspace_id, user_id) do update set role = excluded.role, status = 'active',
      revoked_at = null, updated_at = now()
    returning 1
  )
  select count(*) into v_count from joined;
  return v_count;
end
$$;

-- The owner acting on another active member: the target's id, after the common refusals.
create or replace function public.other_active_member(p_workspace_id text, p_user_id text, p_self_message text)
returns uuid language plpgsql stable security definer set search_path = public as $$
declare
  v_target uuid := p_user_id::uuid;
begin
  perform public.require_owner(p_workspace_id);
  if v_target = auth.uid() then
    raise exception using errcode = '22023', message = p_self_message;
  end if;
  if not exists (select 1 from public.workspace_members where workspace_id = p_workspace_id
                 and user_id = v_target and status = 'active') then
    raise exception using errcode = 'P0001', message = 'no user with this membership';
  end if;
  return v_target;
end
$$;

create or replace function public.revoke_workspace_member(p_workspace_id text, p_user_id text)
returns void language plpgsql security definer set search_path = public as $$
declare
  v_target uuid := public.other_active_member(p_workspace_id, p_user_id, 'you cannot revoke yourself');
begin
  update public.workspace_members set status = 'revoked', revoked_at = now(), updated_at = now()
  where workspace_id = p_workspace_id and user_id = v_target;
end
$$;

create or replace function public.update_workspace_member_role(p_workspace_id text, p_user_id text, p_role text)
returns void language plpgsql security definer set search_path = public as $$
declare
  v_target uuid := public.other_active_member(p_workspace_id, p_user_id, 'you cannot change your own role');
begin
  if p_role is null or p_role not in ('editor', 'viewer') then
    raise exception using errcode = '22023', message = 'the role must be editor or viewer';
  end if;
  update public.workspace_members set role = p_role, updated_at = now()
  where workspace_id = p_workspace_id and user_id = v_target;
end
$$;

create or replace function public.transfer_workspace_ownership(p_workspace_id text, p_user_id text)
returns void language plpgsql security definer set search_path = public as $$
declare
  v_target uuid := public.other_active_member(p_workspace_id, p_user_id, 'you already own this workspace');
begin
  if exists (select 1 from public.workspaces where id = p_workspace_id and is_personal) then
    raise exception using errcode = '42501', message = 'a personal workspace cannot change hands';
  end if;
  update public.workspace_members set role = 'owner', updated_at = now()
  where workspace_id = p_workspace_id and user_id = v_target;
  update public.workspace_members set role = 'editor', updated_at = now()
  where workspace_id = p_workspace_id and user_id = auth.uid();
end
$$;

grant execute on function public.require_owner(text),
  public.other_active_member(text, text, text),
  public.create_workspace(text, text), public.ensure_personal_workspace(text),
  public.rename_workspace(text, text), public.delete_workspace(text), public.leave_workspace(text),
  public.invite_workspace_member(text, text, text), public.accept_pending_invites(),
  public.revoke_workspace_member(text, text), public.update_workspace_member_role(text, text, text),
  public.transfer_workspace_ownership(text, text) to authenticated;
