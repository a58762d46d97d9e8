-- The change feed: sync_push applies root rows under row locks and raises the workspace's head;
-- sync_pull, sync_pull_shared and sync_fetch_row read them back for members and share recipients.
create or replace function public.sync_root_tables() returns text[]
language sql immutable as $$
  select array['teams', 'players', 'field_views', 'tactics', 'matches', 'match_tactics']
$$;

-- Every root row with its table's wire name, for the feeds. Owned by the database owner and granted
-- to no caller: only the security-definer procedures below read it.
create or replace view public.sync_root_rows as
  select 'teams'::text as table_name, id, workspace_id, version, body, updated_at, deleted_at, seq from public.teams
  union all select 'players', id, workspace_id, version, body, updated_at, deleted_at, seq from public.players
  union all select 'field_views', id, workspace_id, version, body, updated_at, deleted_at, seq from public.field_views
  union all select 'tactics', id, workspace_id, version, body, updated_at, deleted_at, seq from public.tactics
  union all select 'matches', id, workspace_id, version, body, updated_at, deleted_at, seq from public.matches
  union all select 'match_tactics', id, workspace_id, version, body, updated_at, deleted_at, seq from public.match_tactics;
revoke all on public.sync_root_rows from public, anon, authenticated;

-- The cloud row as the client reads it: the stored body with the server's version and update time.
create or replace function public.sync_cloud_row(p_body jsonb, p_id text, p_workspace_id text,
                                                 p_version bigint, p_updated_at timestamptz)
returns jsonb language sql immutable as $$
  select p_body || jsonb_build_object('id', p_id, 'workspace_id', p_workspace_id, 'version', p_version,
                                      'updated_at', p_updated_at)
$$;

create or replace function public.handle_new_workspace() returns trigger
language plpgsql security definer set search_path = public as $$
begin
  insert into public.workspace_sync_heads (workspace_id) values (new.id) on conflict do nothing;
  return new;
end
$$;
drop trigger if exists on_workspace_created on public.workspaces;
create trigger on_workspace_created after insert on public.workspaces
  for each row execute function public.handle_new_workspace();

-- The write of one root row, one function per root table so that its statements keep their plans:
-- under the row's lock, a stored row moves from its version only, and a missing row starts at 1.
do $$
declare
  t text;
begin
  foreach t in array public.sync_root_tables() loop
    execute format($f$
      create or replace function public.%I(p_id text, p_workspace_id text, p_base bigint, p_row jsonb,
                                           out o_status text, out o_version bigint, out o_row jsonb)
      language plpgsql as $body$
      declare
        v_stored record;
      begin
        select workspace_id, version, body, updated_at into v_stored from public.%I where id = p_id for update;
        if found and v_stored.workspace_id <> p_workspace_id then
          raise exception using errcode = '42501', message = 'a row cannot move to another workspace';
        end if;
        if found and v_stored.version <> p_base then
          o_status := 'stale';
          o_row := public.sync_cloud_row(v_stored.body, p_id, v_stored.workspace_id, v_stored.version,
                                         v_stored.updated_at);
          return;
        end if;
        if found then
          o_version := v_stored.version + 1;
          update public.%I set version = o_version, body = p_row, updated_at = clock_timestamp(),
            deleted_at = (p_row ->> 'deleted_at')::timestamptz, seq = nextval('public.sync_seq')
          where id = p_id;
        else
          o_version := 1;
          insert into public.%I (id, workspace_id, version, body, updated_at, deleted_at, seq)
          values (p_id, p_workspace_id, 1, p_row, clock_timestamp(), (p_row ->> 'deleted_at')::timestamptz,
                  nextval('public.sync_seq'));
        end if;
        o_status := 'applied';
      end
      $body$
    $f$, 'sync_write_' || t, t, t, t);
  end loop;
end
$$;

create or replace function public.sync_push(p_ops jsonb) returns jsonb
language plpgsql security definer set search_path = public as $$
declare
  v_uid uuid := auth.uid();
  v_results jsonb[] := '{}';
  v_writable jsonb := '{}'::jsonb;  -- workspace id -> whether the caller writes there, asked once
  v_op jsonb;
  v_op_id text;
  v_table text;
  v_id text;
  v_row jsonb;
  v_workspace text;
  v_base bigint;
  v_done bigint;
  v_done_table text;
  v_done_root text;
  v_done_workspace text;
  v_write record;
begin
  if v_uid is null then
    raise exception using errcode = '42501', message = 'no user in this request';
  end if;
  if jsonb_typeof(p_ops) is distinct from 'array' then
    raise exception using errcode = '22023', message = 'p_ops must be an array of operations';
  end if;
  for v_op in select value from jsonb_array_elements(p_ops) loop
    if jsonb_typeof(v_op) <> 'object' then
      continue;
    end if;
    v_op_id := v_op ->> 'op_id';
    -- Whether the caller writes in the workspace is asked once per call. The head is locked outside
    -- the operation's subtransaction, so that it stays locked until commit and a workspace's
    -- sequences commit in their order.
    v_workspace := v_op -> 'row' ->> 'workspace_id';
    if v_workspace is not null and not v_writable ? v_workspace then
      v_writable := v_writable || jsonb_build_object(v_workspace, public.is_workspace_writer(v_workspace));
      if (v_writable ->> v_workspace)::boolean then
        perform 1 from public.workspace_sync_heads where workspace_id = v_workspace for update;
      end if;
    end if;
    -- Each operation is a subtransaction: a refusal undoes that operation alone.
    begin
      if v_op_id is null then
        raise exception using errcode = '22023', message = 'op_id is required';
      end if;
      v_table := v_op ->> 'table';
      if v_table is null or not (v_table = any (public.sync_root_tables())) then
        raise exception using errcode = '22023', message = format('unknown table %s', coalesce(v_table, 'null'));
      end if;
      v_id := v_op ->> 'id';
      v_row := v_op -> 'row';
      if v_id is null or jsonb_typeof(v_row) is distinct from 'object' then
        raise exception using errcode = '22023', message = 'id and an object row are required';
      end if;
      if (v_row ->> 'id') is distinct from v_id then
        raise exception using errcode = '22023', message = 'the row''s id differs from the operation''s id';
      end if;
      -- The version the client started from: without it a write would land over any stored one.
      if jsonb_typeof(v_op -> 'base_version') is distinct from 'number' then
        raise exception using errcode = '22023', message = 'base_version must be an integer';
      end if;
      v_base := (v_op ->> 'base_version')::bigint;

      -- One root at a time: concurrent pushes of the same root queue here, inserts included.
      perform pg_advisory_xact_lock(hashtextextended(v_table || '/' || v_id, 0));

      -- A resent operation answers as it did the first time, to a caller who may write its root
      -- still; an op id is no key to another workspace's versions.
      select version, table_name, root_id into v_done, v_done_table, v_done_root
      from public.sync_applied_ops where op_id = v_op_id;
      if found then
        select workspace_id into v_done_workspace from public.sync_root_rows
        where table_name = v_done_table and id = v_done_root;
        if v_done_workspace is null or not public.is_workspace_writer(v_done_workspace) then
          raise exception using errcode = '42501', message = 'not allowed to write in this workspace';
        end if;
        v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'applied', 'version', v_done);
        continue;
      end if;

      if v_workspace is null or not (v_writable ->> v_workspace)::boolean then
        raise exception using errcode = '42501', message = 'not allowed to write in this workspace';
      end if;

      case v_table
        when 'teams' then select * into v_write from public.sync_write_teams(v_id, v_workspace, v_base, v_row);
        when 'players' then select * into v_write from public.sync_write_players(v_id, v_workspace, v_base, v_row);
        when 'field_views' then select * into v_write from public.sync_write_field_views(v_id, v_workspace, v_base, v_row);
        when 'tactics' then select * into v_write from public.sync_write_tactics(v_id, v_workspace, v_base, v_row);
        when 'matches' then select * into v_write from public.sync_write_matches(v_id, v_workspace, v_base, v_row);
        else select * into v_write from public.sync_write_match_tactics(v_id, v_workspace, v_base, v_row);
      end case;
      if v_write.o_status = 'stale' then
        v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'stale', 'row', v_write.o_row);
        continue;
      end if;
      insert into public.sync_applied_ops (op_id, table_name, root_id, version, applied_by)
      values (v_op_id, v_table, v_id, v_write.o_version, v_uid);
      v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'applied', 'version', v_write.o_version);
    exception when others then
      v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'rejected', 'code', sqlstate,
                                                   'message', sqlerrm);
    end;
  end loop;
  -- Each head reaches the last sequence written in its workspace by this call. The highest sequence
  -- of one workspace is read from the end of each table's (workspace_id, seq) index, not by reading
  -- all of the workspace's rows.
  update public.workspace_sync_heads h
  set head_seq = greatest(h.head_seq, (select max(r.seq) from public.sync_root_rows r
                                       where r.workspace_id = h.workspace_id))
  where h.workspace_id in (select jsonb_object_keys(v_writable))
    and exists (select 1 from public.sync_root_rows r where r.workspace_id = h.workspace_id);
  return jsonb_build_object('results', to_jsonb(v_results));
end
$$;

-- One page of a feed: the rows after the cursor in sequence order, at most the limit. The
-- workspace feed reads one workspace; the shared feed (no workspace) what active shares reach.
create or replace function public.sync_feed_page(p_workspace_id text, p_since_seq bigint, p_limit integer)
returns jsonb language plpgsql stable security definer set search_path = public as $$
declare
  v_limit integer := greatest(1, least(coalesce(p_limit, 500), 1000));
  v_since bigint := greatest(coalesce(p_since_seq, 0), 0);
  v_rows jsonb;
  v_count integer;
  v_max bigint;
begin
  select jsonb_agg(jsonb_build_object('table', r.table_name,
           'row', public.sync_cloud_row(r.body, r.id, r.workspace_id, r.version, r.updated_at)) order by r.seq)
           filter (where r.n <= v_limit),
         count(*), max(r.seq) filter (where r.n <= v_limit)
    into v_rows, v_count, v_max
  from (select s.*, row_number() over (order by s.seq) as n
        from public.sync_root_rows s
        where s.seq > v_since
          and case when p_workspace_id is null then public.is_shared_with_me(s.table_name, s.body, s.id)
                   else s.workspace_id = p_workspace_id end
        order by s.seq limit v_limit + 1) r;
  return jsonb_build_object('status', 'ok', 'rows', coalesce(v_rows, '[]'::jsonb),
                            'next_seq', coalesce(v_max, v_since), 'has_more', v_count > v_limit);
end
$$;

create or replace function public.sync_pull(p_workspace_id text, p_since_seq bigint, p_limit integer)
returns jsonb language plpgsql stable security definer set search_path = public as $$
declare
  v_head record;
begin
  if not public.is_workspace_member(p_workspace_id) then
    raise exception using errcode = '42501', message = 'not a member of this workspace';
  end if;
  select head_seq, floor_seq, schema_generation into v_head
  from public.workspace_sync_heads where workspace_id = p_workspace_id;
  if coalesce(p_since_seq, 0) > 0 and p_since_seq < v_head.floor_seq then
    return jsonb_build_object('status', 'cursor_too_old', 'schema_generation', v_head.schema_generation,
                              'rows', '[]'::jsonb, 'next_seq', p_since_seq, 'has_more', false);
  end if;
  return public.sync_feed_page(p_workspace_id, p_since_seq, p_limit)
         || jsonb_build_object('schema_generation', v_head.schema_generation);
end
$$;

create or replace function public.sync_pull_shared(p_since_seq bigint, p_limit integer)
returns jsonb language plpgsql stable security definer set search_path = public as $$
begin
  perform public.require_user();
  -- The feed of a caller whom no active share reaches is empty at any cursor: answer at once, since
  -- such a caller's cursor never moves and a quiet pass would otherwise scan the whole feed.
  if not exists (select 1 from public.content_shares s where s.to_user_id = auth.uid() and s.status = 'active') then
    return jsonb_build_object('status', 'ok', 'rows', '[]'::jsonb,
                              'next_seq', greatest(coalesce(p_since_seq, 0), 0), 'has_more', false);
  end if;
  return public.sync_feed_page(null, p_since_seq, p_limit);
end
$$;

create or replace function public.sync_fetch_row(p_table text, p_id text) returns jsonb
language plpgsql stable security definer set search_path = public as $$
declare
  v_stored record;
begin
  if p_table is null or not (p_table = any (public.sync_root_tables())) then
    raise exception using errcode = '22023', message = format('unknown table %s', coalesce(p_table, 'null'));
  end if;
  execute format('select workspace_id, version, body, updated_at from public.%I where id = $1', p_table)
    into v_stored using p_id;
  if v_stored.workspace_id is null
     or not (public.is_workspace_member(v_stored.workspace_id)
             or public.is_shared_with_me(p_table, v_stored.body, p_id)) then
    return null;
  end if;
  return public.sync_cloud_row(v_stored.body, p_id, v_stored.workspace_id, v_stored.version, v_stored.updated_at);
end
$$;

grant execute on function public.sync_push(jsonb), public.sync_pull(text, bigint, integer),
  public.sync_pull_shared(bigint, integer), public.sync_fetch_row(text, text) to authenticated;
