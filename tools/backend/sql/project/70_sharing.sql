-- Sharing as the app relies on it: a share is withdrawn by its sender or removed by its recipient
-- (the owner of the item's workspace keeps the right to withdraw it), comments hold 1 to 2000
-- characters, and a deleted item or a revoked share marks the recipients' notifications about it.
create or replace function public.revoke_content_share(p_share_id text) returns void
language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := public.require_user();
  v_share record;
begin
  select * into v_share from public.content_shares where id = p_share_id;
  -- A share the caller is no party to reads as missing, so its existence is not disclosed.
  if v_share.id is null or v_share.status <> 'active'
     or (v_share.from_user_id <> v_uid and v_share.to_user_id <> v_uid
         and not public.is_workspace_owner(v_share.source_workspace_id)) then
    raise exception using errcode = 'P0001', message = 'this share is no longer available';
  end if;
  update public.content_shares set status = 'revoked', revoked_at = now() where id = p_share_id;
  -- The recipient's notifications about the item, unless a membership still reaches it.
  update public.content_notifications set target_removed_at = now()
  where user_id = v_share.to_user_id and target_removed_at is null
    and (record_id = p_share_id
         or (entity_type = v_share.entity_type and entity_id = v_share.entity_id
             and not exists (select 1 from public.workspace_members m
                             where m.workspace_id = v_share.source_workspace_id
                               and m.user_id = v_share.to_user_id and m.status = 'active')));
end
$$;

-- The body as stored (trimmed by add_content_comment) holds 1 to 2000 characters.
create or replace function public.check_comment_body() returns trigger
language plpgsql as $$
begin
  if char_length(new.body) < 1 or char_length(new.body) > 2000 then
    raise exception using errcode = '22023', message = 'Comment must be between 1 and 2000 characters.';
  end if;
  return new;
end
$$;

drop trigger if exists content_comments_body_length on public.content_comments;
create trigger content_comments_body_length before insert or update of body on public.content_comments
  for each row execute function public.check_comment_body();

-- A tactic or match that is deleted (soft or hard) is gone for everyone notified about it.
create or replace function public.mark_removed_targets() returns trigger
language plpgsql security definer set search_path = public as $$
declare
  v_type text := case tg_table_name when 'matches' then 'match' else 'tactic' end;
  v_id text := case tg_op when 'DELETE' then old.id else new.id end;
begin
  if tg_op = 'DELETE' or (new.deleted_at is not null and old.deleted_at is null) then
    update public.content_notifications set target_removed_at = now()
    where entity_type = v_type and entity_id = v_id and target_removed_at is null;
  end if;
  return null;
end
$$;

drop trigger if exists tactics_mark_removed on public.tactics;
create trigger tactics_mark_removed after update of deleted_at or delete on public.tactics
  for each row execute function public.mark_removed_targets();
drop trigger if exists matches_mark_removed on public.matches;
create trigger matches_mark_removed after update of deleted_at or delete on public.matches
  for each row execute function public.mark_removed_targets();

grant execute on function public.revoke_content_share(text) to authenticated;
