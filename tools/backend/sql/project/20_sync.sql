-- The change feed: sync_push checks root rows under row locks, then stores them in feed order and
-- raises the workspace's head; sync_pull, sync_pull_shared and sync_fetch_row read them back for
-- members and share recipients.
create or replace function public.sync_root_tables() returns text[]
language sql immutable as $$
  select array['teams', 'players', 'field_views', 'tactics', 'matches', 'match_tactics']
$$;

-- An id the sync procedures store or key by (an operation's, a root's, a workspace's): 1 to 128
-- letters, digits and "._:-", checked before it reaches a lock, an index or a message.
create or replace function public.sync_is_id(p_value text) returns boolean
language sql immutable as $$
  select coalesce(p_value ~ '^[A-Za-z0-9._:-]{1,128}$', false)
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

-- Per root table, so that their statements keep their plans: the check of one root's operation
-- under the row's lock (a stored row moves from its version only, and a missing row starts at 1),
-- and the store of every row of the table that a push has checked, with its place in the feed.
do $$
declare
  t text;
begin
  foreach t in array public.sync_root_tables() loop
    execute format('drop function if exists public.%I(text, text, bigint, jsonb)', 'sync_write_' || t);
    execute format($f$
      create or replace function public.%I(p_id text, p_workspace_id text, p_base bigint,
                                           out o_status text, out o_version bigint, out o_row jsonb,
                                           out o_new boolean)
      language plpgsql as $body$
      declare
        v_stored record;
      begin
        select workspace_id, version, body, updated_at into v_stored from public.%I where id = p_id for update;
        if found and v_stored.workspace_id <> p_workspace_id then
          raise exception using errcode = '42501', hint = 'sync',
            message = 'a row cannot move to another workspace';
        end if;
        if found and v_stored.version <> p_base then
          o_status := 'stale';
          o_row := public.sync_cloud_row(v_stored.body, p_id, v_stored.workspace_id, v_stored.version,
                                         v_stored.updated_at);
          return;
        end if;
        o_status := 'applied';
        o_new := not found;
        o_version := case when found then v_stored.version + 1 else 1 end;
      end
      $body$
    $f$, 'sync_check_' || t, t);
    -- The arrays run in step, one element per root the push writes.
    execute format($f$
      create or replace function public.%I(p_tables text[], p_ids text[], p_workspaces text[], p_versions bigint[],
                                           p_rows jsonb[], p_updated timestamptz[], p_deleted timestamptz[],
                                           p_new boolean[], p_seqs bigint[]) returns void
      language plpgsql as $body$
      begin
        insert into public.%I (id, workspace_id, version, body, updated_at, deleted_at, seq)
        select w.id, w.workspace_id, w.version, w.body, w.updated_at, w.deleted_at, w.seq
        from unnest(p_tables, p_ids, p_workspaces, p_versions, p_rows, p_updated, p_deleted, p_new, p_seqs)
          as w(table_name, id, workspace_id, version, body, updated_at, deleted_at, is_new, seq)
        where w.table_name = %L and w.is_new;
        update public.%I r set version = w.version, body = w.body, updated_at = w.updated_at,
          deleted_at = w.deleted_at, seq = w.seq
        from unnest(p_tables, p_ids, p_versions, p_rows, p_updated, p_deleted, p_new, p_seqs)
          as w(table_name, id, version, body, updated_at, deleted_at, is_new, seq)
        where w.table_name = %L and not w.is_new and r.id = w.id;
      end
      $body$
    $f$, 'sync_store_' || t, t, t, t, t);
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
  v_key text;
  v_row jsonb;
  v_workspace text;
  v_base bigint;
  v_deleted timestamptz;
  v_done bigint;
  v_done_table text;
  v_done_root text;
  v_done_workspace text;
  v_check record;
  v_version bigint;
  v_is_new boolean;
  v_at integer;
  -- The roots this call writes, once each in the order of their first operation, as their rows are
  -- to be stored (a later operation of the same root replaces its element); `v_written` gives each
  -- root's index.
  v_written jsonb := '{}'::jsonb;
  v_tables text[] := '{}';
  v_ids text[] := '{}';
  v_workspaces text[] := '{}';
  v_versions bigint[] := '{}';
  v_rows jsonb[] := '{}';
  v_updated timestamptz[] := '{}';
  v_deleted_at timestamptz[] := '{}';
  v_new boolean[] := '{}';
  v_seqs bigint[] := '{}';
  v_i integer;
  v_hint text;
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
    -- Whether the caller writes in the workspace is asked once per call.
    v_workspace := v_op -> 'row' ->> 'workspace_id';
    if public.sync_is_id(v_workspace) and not v_writable ? v_workspace then
      v_writable := v_writable || jsonb_build_object(v_workspace, public.is_workspace_writer(v_workspace));
    end if;
    -- Each operation is a subtransaction: a refusal undoes that operation alone.
    begin
      if v_op_id is null then
        raise exception using errcode = '22023', message = 'op_id is required', hint = 'sync';
      end if;
      if not public.sync_is_id(v_op_id) then
        raise exception using errcode = '22023', message = 'op_id must be 1 to 128 letters, digits or ._:-',
          hint = 'sync';
      end if;
      v_table := v_op ->> 'table';
      if v_table is null or not (v_table = any (public.sync_root_tables())) then
        raise exception using errcode = '22023', hint = 'sync',
          message = format('unknown table %s', coalesce(left(v_table, 64), 'null'));
      end if;
      v_id := v_op ->> 'id';
      v_row := v_op -> 'row';
      if v_id is null or jsonb_typeof(v_row) is distinct from 'object' then
        raise exception using errcode = '22023', message = 'id and an object row are required', hint = 'sync';
      end if;
      if not public.sync_is_id(v_id) then
        raise exception using errcode = '22023', message = 'id must be 1 to 128 letters, digits or ._:-',
          hint = 'sync';
      end if;
      if (v_row ->> 'id') is distinct from v_id then
        raise exception using errcode = '22023', message = 'the row''s id differs from the operation''s id',
          hint = 'sync';
      end if;
      if v_workspace is not null and not public.sync_is_id(v_workspace) then
        raise exception using errcode = '22023',
          message = 'workspace_id must be 1 to 128 letters, digits or ._:-', hint = 'sync';
      end if;
      -- The version the client started from: without it a write would land over any stored one.
      if jsonb_typeof(v_op -> 'base_version') is distinct from 'number' then
        raise exception using errcode = '22023', message = 'base_version must be an integer', hint = 'sync';
      end if;
      v_base := (v_op ->> 'base_version')::bigint;
      v_key := v_table || '/' || v_id;

      -- One root at a time: concurrent pushes of the same root queue here, inserts included.
      perform pg_advisory_xact_lock(hashtextextended(v_key, 0));

      -- A resent operation answers as it did the first time, to a caller who may write its root
      -- still; an op id is no key to another workspace's versions.
      select version, table_name, root_id into v_done, v_done_table, v_done_root
      from public.sync_applied_ops where op_id = v_op_id;
      if found then
        select workspace_id into v_done_workspace from public.sync_root_rows
        where table_name = v_done_table and id = v_done_root;
        if v_done_workspace is null and v_written ? (v_done_table || '/' || v_done_root) then
          v_done_workspace := v_workspaces[(v_written ->> (v_done_table || '/' || v_done_root))::integer];
        end if;
        if v_done_workspace is null or not public.is_workspace_writer(v_done_workspace) then
          raise exception using errcode = '42501', hint = 'sync',
            message = 'not allowed to write in this workspace';
        end if;
        v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'applied', 'version', v_done);
        continue;
      end if;

      if v_workspace is null or not (v_writable ->> v_workspace)::boolean then
        raise exception using errcode = '42501', hint = 'sync',
            message = 'not allowed to write in this workspace';
      end if;
      v_deleted := (v_row ->> 'deleted_at')::timestamptz;

      v_at := (v_written ->> v_key)::integer;
      if v_at is not null then
        -- A root this call already writes: the operation applies to the row as it is to be stored.
        if v_workspaces[v_at] <> v_workspace then
          raise exception using errcode = '42501', hint = 'sync',
            message = 'a row cannot move to another workspace';
        end if;
        if v_versions[v_at] <> v_base then
          v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'stale', 'row',
            public.sync_cloud_row(v_rows[v_at], v_id, v_workspace, v_versions[v_at], v_updated[v_at]));
          continue;
        end if;
        v_version := v_versions[v_at] + 1;
      else
        case v_table
          when 'teams' then select * into v_check from public.sync_check_teams(v_id, v_workspace, v_base);
          when 'players' then select * into v_check from public.sync_check_players(v_id, v_workspace, v_base);
          when 'field_views' then select * into v_check from public.sync_check_field_views(v_id, v_workspace, v_base);
          when 'tactics' then select * into v_check from public.sync_check_tactics(v_id, v_workspace, v_base);
          when 'matches' then select * into v_check from public.sync_check_matches(v_id, v_workspace, v_base);
          else select * into v_check from public.sync_check_match_tactics(v_id, v_workspace, v_base);
        end case;
        if v_check.o_status = 'stale' then
          v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'stale', 'row', v_check.o_row);
          continue;
        end if;
        v_version := v_check.o_version;
        v_is_new := v_check.o_new;
      end if;
      insert into public.sync_applied_ops (op_id, table_name, root_id, version, applied_by)
      values (v_op_id, v_table, v_id, v_version, v_uid);
      -- Last in the operation, so that nothing after it can fail and undo the write it records.
      if v_at is null then
        v_at := cardinality(v_ids) + 1;
        v_written := v_written || jsonb_build_object(v_key, v_at);
        v_tables[v_at] := v_table;
        v_ids[v_at] := v_id;
        v_workspaces[v_at] := v_workspace;
        v_new[v_at] := v_is_new;
      end if;
      v_versions[v_at] := v_version;
      v_rows[v_at] := v_row;
      v_updated[v_at] := clock_timestamp();
      v_deleted_at[v_at] := v_deleted;
      v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'applied', 'version', v_version);
    exception when others then
      -- The refusals above say what was wrong; the database's own words stay here.
      get stacked diagnostics v_hint = pg_exception_hint;
      v_results := v_results || jsonb_build_object('op_id', v_op_id, 'status', 'rejected', 'code', sqlstate,
        'message', case when v_hint = 'sync' then sqlerrm else 'The cloud could not store this item.' end);
    end;
  end loop;
  -- The rows are stored last, with their places in the feed in the order of their operations,
  -- under a lock that the transaction holds to its commit: sequences are therefore handed out in
  -- the order in which their rows commit, and a cursor that has passed a sequence never finds a
  -- row below it later. The checks above run at once with other pushes (of one workspace or of
  -- any); only the store and the commit queue here. Each head reaches the last sequence this call
  -- gave in its workspace.
  if cardinality(v_ids) > 0 then
    perform pg_advisory_xact_lock(hashtext('public.sync_seq'), 0);
    for v_i in 1 .. cardinality(v_ids) loop
      v_seqs[v_i] := nextval('public.sync_seq');
    end loop;
    foreach v_table in array public.sync_root_tables() loop
      if v_table = any (v_tables) then
        case v_table
          when 'teams' then perform public.sync_store_teams(v_tables, v_ids, v_workspaces, v_versions, v_rows,
                                                            v_updated, v_deleted_at, v_new, v_seqs);
          when 'players' then perform public.sync_store_players(v_tables, v_ids, v_workspaces, v_versions, v_rows,
                                                                v_updated, v_deleted_at, v_new, v_seqs);
          when 'field_views' then perform public.sync_store_field_views(v_tables, v_ids, v_workspaces, v_versions,
                                                                        v_rows, v_updated, v_deleted_at, v_new, v_seqs);
          when 'tactics' then perform public.sync_store_tactics(v_tables, v_ids, v_workspaces, v_versions, v_rows,
                                                                v_updated, v_deleted_at, v_new, v_seqs);
          when 'matches' then perform public.sync_store_matches(v_tables, v_ids, v_workspaces, v_versions, v_rows,
                                                                v_updated, v_deleted_at, v_new, v_seqs);
          else perform public.sync_store_match_tactics(v_tables, v_ids, v_workspaces, v_versions, v_rows,
                                                       v_updated, v_deleted_at, v_new, v_seqs);
        end case;
      end if;
    end loop;
    update public.workspace_sync_heads h set head_seq = greatest(h.head_seq, w.top)
    from (select u.workspace_id, max(u.seq) as top
          from unnest(v_workspaces, v_seqs) as u(workspace_id, seq) group by u.workspace_id) w
    where h.workspace_id = w.workspace_id;
  end if;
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
