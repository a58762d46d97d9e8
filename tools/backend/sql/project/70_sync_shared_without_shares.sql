-- The shared feed of a caller whom no active share reaches is empty at any cursor: answer at once
-- instead of testing every root row of every workspace after the cursor (the cursor of such a
-- caller never moves, so a quiet pass would scan the whole feed each time).
create or replace function public.sync_pull_shared(p_since_seq bigint, p_limit integer)
returns jsonb language plpgsql stable security definer set search_path = public as $$
begin
  perform public.require_user();
  if not exists (select 1 from public.content_shares s where s.to_user_id = auth.uid() and s.status = 'active') then
    return jsonb_build_object('status', 'ok', 'rows', '[]'::jsonb,
                              'next_seq', greatest(coalesce(p_since_seq, 0), 0), 'has_more', false);
  end if;
  return public.sync_feed_page(null, p_since_seq, p_limit);
end
$$;

grant execute on function public.sync_pull_shared(bigint, integer) to authenticated;
