-- Nicknames, shares, comments and notifications.
create or replace function public.set_my_nickname(p_nickname text) returns text
language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_nickname text := lower(trim(coalesce(p_nickname, '')));
  v_current text;
begin
  if v_nickname !~ '^[a-z][a-z0-9_]{2,19}$' then
    raise exception using errcode = '22023', message = 'nickname format is invalid';
  end if;
  if v_nickname = any (array['admin', 'administrator', 'support', 'corvanes', 'official', 'system',
                             'deleted', 'member', 'coach']) then
    raise exception using errcode = '22023', message = 'that nickname is reserved';
  end if;
  select nickname into v_current from public.profiles where id = v_uid for update;
  if v_current is not null then
    if v_current = v_nickname then
      return v_current;
    end if;
    raise exception using errcode = '22023', message = 'nickname already set';
  end if;
  begin
    update public.profiles set nickname = v_nickname, updated_at = now() where id = v_uid;
  exception when unique_violation then
    raise exception using errcode = '23505', message = 'nickname taken';
  end;
  return v_nickname;
end
$$;

create or replace function public.lookup_profile_by_nickname(p_nickname text)
returns table (id uuid, nickname text, display_name text)
language sql stable security definer set search_path = public as $$
  select p.id, p.nickname, p.display_name from public.profiles p
  where auth.uid() is not null and p.nickname = lower(trim(p_nickname))
$$;

create or replace function public.request_account_deletion() returns void
language plpgsql security definer set search_path = public as $$
begin
  update auth.users set raw_user_meta_data = raw_user_meta_data
      || jsonb_build_object('deletion_requested_at', now())
  where id = public.require_user();
end
$$;

create or replace function public.share_content(p_entity_type text, p_entity_id text, p_nickname text)
returns text language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_workspace text;
  v_target uuid;
  v_id text;
begin
  if p_entity_type = 'tactic' then
    select workspace_id into v_workspace from public.tactics where id = p_entity_id and deleted_at is null;
  elsif p_entity_type = 'match' then
    select workspace_id into v_workspace from public.matches where id = p_entity_id and deleted_at is null;
  else
    raise exception using errcode = '22023', message = 'unknown item kind';
  end if;
  if v_workspace is null then
    raise exception using errcode = 'P0001', message = 'this item is no longer available';
  end if;
  if not public.is_workspace_writer(v_workspace) then
    raise exception using errcode = '42501', message = 'not allowed to share from this workspace';
  end if;
  select id into v_target from public.profiles where nickname = lower(trim(p_nickname));
  if v_target is null then
    raise exception using errcode = 'P0001', message = 'no user with this nickname';
  end if;
  if v_target = v_uid then
    raise exception using errcode = '22023', message = 'you cannot share with yourself';
  end if;
  begin
    insert into public.content_shares (entity_type, entity_id, source_workspace_id, from_user_id, to_user_id)
    values (p_entity_type, p_entity_id, v_workspace, v_uid, v_target) returning id into v_id;
  exception when unique_violation then
    raise exception using errcode = '23505', message = 'already shared with this user';
  end;
  insert into public.content_notifications (user_id, actor_id, kind, entity_type, entity_id, record_id)
  values (v_target, v_uid, 'share', p_entity_type, p_entity_id, v_id);
  return v_id;
end
$$;

create or replace function public.revoke_content_share(p_share_id text) returns void
language plpgsql security definer set search_path = public as $$
declare
  v_share record;
begin
  perform public.require_user();
  select * into v_share from public.content_shares where id = p_share_id;
  if v_share.id is null or v_share.status <> 'active' then
    raise exception using errcode = 'P0001', message = 'this share is no longer available';
  end if;
  if v_share.from_user_id <> auth.uid() and not public.is_workspace_owner(v_share.source_workspace_id) then
    raise exception using errcode = '42501', message = 'only the sharer or the owner can revoke a share';
  end if;
  update public.content_shares set status = 'revoked', revoked_at = now() where id = p_share_id;
  update public.content_notifications set target_removed_at = now() where record_id = p_share_id;
end
$$;

create or replace function public.add_content_comment(p_entity_type text, p_entity_id text, p_body text)
returns text language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_id text;
begin
  if nullif(trim(p_body), '') is null then
    raise exception using errcode = '22023', message = 'a comment needs text';
  end if;
  if not public.can_see_item(p_entity_type, p_entity_id) then
    raise exception using errcode = '42501', message = 'this item is no longer available';
  end if;
  insert into public.content_comments (entity_type, entity_id, author_id, body)
  values (p_entity_type, p_entity_id, v_uid, trim(p_body)) returning id into v_id;
  -- Everyone else who took part in the thread or received the item hears of it, while they can
  -- still read it: an active member of its workspace or the recipient of an active share of it.
  insert into public.content_notifications (user_id, actor_id, kind, entity_type, entity_id, record_id)
  select distinct u, v_uid, 'comment', p_entity_type, p_entity_id, v_id from (
    select author_id as u from public.content_comments where entity_type = p_entity_type and entity_id = p_entity_id
    union select to_user_id from public.content_shares where entity_type = p_entity_type and entity_id = p_entity_id and status = 'active'
    union select from_user_id from public.content_shares where entity_type = p_entity_type and entity_id = p_entity_id and status = 'active'
  ) parties where u <> v_uid
    and (exists (select 1 from public.content_shares s where s.entity_type = p_entity_type
                   and s.entity_id = p_entity_id and s.to_user_id = u and s.status = 'active')
         or exists (select 1 from public.workspace_members m
                    join public.workspaces w on w.id = m.workspace_id and w.deleted_at is null
                    where m.user_id = u and m.status = 'active'
                      and m.workspace_id = case p_entity_type
                        when 'tactic' then (select t.workspace_id from public.tactics t where t.id = p_entity_id)
                        when 'match' then (select mt.workspace_id from public.matches mt where mt.id = p_entity_id)
                      end));
  return v_id;
end
$$;

create or replace function public.mark_content_comments_read(p_entity_type text, p_entity_id text)
returns void language plpgsql security definer set search_path = public as $$
begin
  insert into public.content_thread_reads (user_id, entity_type, entity_id)
  values (public.require_user(), p_entity_type, p_entity_id)
  on conflict (user_id, entity_type, entity_id) do update set last_read_at = now();
end
$$;

create or replace function public.mark_content_notifications_read(p_ids text[] default null,
                                                                  p_entity_type text default null,
                                                                  p_entity_id text default null)
returns void language plpgsql security definer set search_path = public as $$
begin
  update public.content_notifications set read_at = now()
  where user_id = public.require_user() and read_at is null
    and ((p_ids is not null and id = any (p_ids))
         or (p_ids is null and entity_type = p_entity_type and entity_id = p_entity_id));
end
$$;

grant execute on function public.set_my_nickname(text), public.lookup_profile_by_nickname(text),
  public.request_account_deletion(), public.share_content(text, text, text), public.revoke_content_share(text),
  public.add_content_comment(text, text, text), public.mark_content_comments_read(text, text),
  public.mark_content_notifications_read(text[], text, text) to authenticated;
