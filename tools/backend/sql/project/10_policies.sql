-- Who may read and write what. Procedures check the same helpers, so a rule lives in one place.
create or replace function public.require_user() returns uuid
language plpgsql stable as $$
begin
  if auth.uid() is null then
    raise exception using errcode = '42501', message = 'no user in this request';
  end if;
  return auth.uid();
end
$$;

grant execute on function public.require_user() to authenticated;

create or replace function public.workspace_role(p_workspace_id text) returns text
language sql stable security definer set search_path = public as $$
  select m.role from public.workspace_members m
  join public.workspaces w on w.id = m.workspace_id
  where m.workspace_id = p_workspace_id and m.user_id = auth.uid() and m.status = 'active'
    and w.deleted_at is null
$$;

create or replace function public.is_workspace_member(p_workspace_id text) returns boolean
language sql stable as $$ select public.workspace_role(p_workspace_id) is not null $$;

create or replace function public.is_workspace_writer(p_workspace_id text) returns boolean
language sql stable as $$ select coalesce(public.workspace_role(p_workspace_id) in ('owner', 'editor'), false) $$;

create or replace function public.is_workspace_owner(p_workspace_id text) returns boolean
language sql stable as $$ select coalesce(public.workspace_role(p_workspace_id) = 'owner', false) $$;

-- Whether an active share addressed to the caller reaches this root: the shared tactic or match
-- itself, a shared match's tactics, and the teams and players a shared match names, when they are
-- of the match's own workspace (a match's body can name any team id; naming one is no access).
create or replace function public.is_shared_with_me(p_table text, p_row jsonb, p_id text) returns boolean
language sql stable security definer set search_path = public as $$
  select exists (
    select 1 from public.content_shares s
    where s.to_user_id = auth.uid() and s.status = 'active'
      and (
        (p_table = 'tactics' and s.entity_type = 'tactic' and s.entity_id = p_id)
        or (p_table = 'matches' and s.entity_type = 'match' and s.entity_id = p_id)
        or (p_table = 'match_tactics' and s.entity_type = 'match' and s.entity_id = p_row ->> 'match_id')
        or (p_table in ('teams', 'players') and s.entity_type = 'match' and exists (
              select 1 from public.matches mt
              join public.teams tm on tm.workspace_id = mt.workspace_id
                and tm.id = case p_table when 'teams' then p_id else p_row ->> 'team_id' end
              where mt.id = s.entity_id and mt.workspace_id = s.source_workspace_id
                and tm.id in (mt.body ->> 'home_team_id', mt.body ->> 'away_team_id')
                and (p_table = 'teams' or exists (
                  select 1 from public.players pl where pl.id = p_id and pl.workspace_id = mt.workspace_id))))
      )
  )
$$;

grant execute on function public.workspace_role(text), public.is_workspace_member(text),
  public.is_workspace_writer(text), public.is_workspace_owner(text),
  public.is_shared_with_me(text, jsonb, text) to authenticated, service_role;

alter table public.profiles enable row level security;
alter table public.workspaces enable row level security;
alter table public.workspace_members enable row level security;
alter table public.workspace_invites enable row level security;
alter table public.workspace_sync_heads enable row level security;
alter table public.sync_applied_ops enable row level security;
alter table public.content_shares enable row level security;
alter table public.content_notifications enable row level security;

grant select on public.profiles, public.workspaces, public.workspace_members, public.workspace_invites,
  public.workspace_sync_heads, public.content_shares, public.content_notifications to authenticated;
-- A user writes the own profile's display name (an upsert of the own row); nicknames go through
-- set_my_nickname, which applies their rules.
grant insert (id, display_name, updated_at), update (display_name, updated_at) on public.profiles to authenticated;
grant update (read_at) on public.content_notifications to authenticated;

drop policy if exists profiles_read on public.profiles;
create policy profiles_read on public.profiles for select to authenticated using (true);
drop policy if exists profiles_own on public.profiles;
create policy profiles_own on public.profiles for update to authenticated using (id = auth.uid());
drop policy if exists profiles_own_insert on public.profiles;
create policy profiles_own_insert on public.profiles for insert to authenticated with check (id = auth.uid());

drop policy if exists workspaces_members on public.workspaces;
create policy workspaces_members on public.workspaces for select to authenticated
  using (public.is_workspace_member(id));

-- A member sees the workspace's people; a revoked member still sees the own row, so the app learns
-- of the revocation.
drop policy if exists members_read on public.workspace_members;
create policy members_read on public.workspace_members for select to authenticated
  using (user_id = auth.uid() or public.is_workspace_member(workspace_id));

drop policy if exists invites_owner on public.workspace_invites;
create policy invites_owner on public.workspace_invites for select to authenticated
  using (public.is_workspace_owner(workspace_id));

drop policy if exists heads_members on public.workspace_sync_heads;
create policy heads_members on public.workspace_sync_heads for select to authenticated
  using (public.is_workspace_member(workspace_id));

drop policy if exists shares_parties on public.content_shares;
create policy shares_parties on public.content_shares for select to authenticated
  using (from_user_id = auth.uid() or to_user_id = auth.uid());

drop policy if exists notifications_own_read on public.content_notifications;
create policy notifications_own_read on public.content_notifications for select to authenticated
  using (user_id = auth.uid());
drop policy if exists notifications_own_mark on public.content_notifications;
create policy notifications_own_mark on public.content_notifications for update to authenticated
  using (user_id = auth.uid());

-- Root rows are read through the table by members and share recipients; they are written only by
-- sync_push, which keeps versions and the feed in step.
do $$
declare
  t text;
begin
  foreach t in array array['teams', 'players', 'field_views', 'tactics', 'matches', 'match_tactics'] loop
    execute format('alter table public.%I enable row level security', t);
    execute format('grant select on public.%I to authenticated', t);
    execute format('drop policy if exists %I on public.%I', t || '_read', t);
    execute format($f$create policy %I on public.%I for select to authenticated
      using (public.is_workspace_member(workspace_id) or public.is_shared_with_me(%L, body, id))$f$,
      t || '_read', t, t);
  end loop;
end
$$;

-- Storage: objects live under a first folder named by their workspace.
drop policy if exists objects_read on storage.objects;
create policy objects_read on storage.objects for select to authenticated
  using (public.is_workspace_member(storage.first_folder(name)));
drop policy if exists objects_write on storage.objects;
create policy objects_write on storage.objects for insert to authenticated
  with check (public.is_workspace_writer(storage.first_folder(name)));
drop policy if exists objects_update on storage.objects;
create policy objects_update on storage.objects for update to authenticated
  using (public.is_workspace_writer(storage.first_folder(name)));
drop policy if exists objects_delete on storage.objects;
create policy objects_delete on storage.objects for delete to authenticated
  using (public.is_workspace_writer(storage.first_folder(name)));

-- Whoever may read an item may read and write its thread.
create or replace function public.can_see_item(p_entity_type text, p_entity_id text) returns boolean
language sql stable security definer set search_path = public as $$
  select case p_entity_type
    when 'tactic' then exists (select 1 from public.tactics t where t.id = p_entity_id
                               and (public.is_workspace_member(t.workspace_id) or public.is_shared_with_me('tactics', t.body, t.id)))
    when 'match' then exists (select 1 from public.matches m where m.id = p_entity_id
                              and (public.is_workspace_member(m.workspace_id) or public.is_shared_with_me('matches', m.body, m.id)))
    else false end
$$;
grant execute on function public.can_see_item(text, text) to authenticated;

alter table public.content_comments enable row level security;
alter table public.content_thread_reads enable row level security;
grant select on public.content_comments, public.content_thread_reads to authenticated;
drop policy if exists comments_read on public.content_comments;
create policy comments_read on public.content_comments for select to authenticated
  using (public.can_see_item(entity_type, entity_id));
drop policy if exists thread_reads_own on public.content_thread_reads;
create policy thread_reads_own on public.content_thread_reads for select to authenticated
  using (user_id = auth.uid());
