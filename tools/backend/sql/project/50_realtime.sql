-- A tactic's live channel "tactic:<id>" is open to the tactic's workspace members (writers may send
-- cursors, gestures, locks and ops; viewers only watch) and, read only, to active share recipients.
create or replace function realtime.topic_access(p_topic text, p_user uuid) returns text
language plpgsql stable security definer set search_path = public as $$
declare
  v_tactic record;
  v_role text;
begin
  if p_user is null or p_topic not like 'tactic:%' then
    return null;
  end if;
  select id, workspace_id, body into v_tactic from public.tactics where id = substr(p_topic, 8) and deleted_at is null;
  if v_tactic.id is null then
    return null;
  end if;
  select m.role into v_role from public.workspace_members m join public.workspaces w on w.id = m.workspace_id
  where m.workspace_id = v_tactic.workspace_id and m.user_id = p_user and m.status = 'active' and w.deleted_at is null;
  if v_role in ('owner', 'editor') then
    return 'write';
  end if;
  if v_role is not null or exists (select 1 from public.content_shares s where s.to_user_id = p_user
                                   and s.status = 'active' and s.entity_type = 'tactic' and s.entity_id = v_tactic.id) then
    return 'read';
  end if;
  return null;
end
$$;
