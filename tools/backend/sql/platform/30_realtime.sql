-- Channel authorisation of the realtime service: what a user may do on a private channel's topic,
-- 'write', 'read' or nothing. The project decides by redefining topic_access; by default a private
-- topic is closed to everyone.
create schema if not exists realtime;

create or replace function realtime.topic_access(p_topic text, p_user uuid) returns text
language sql stable as $$
  select null::text
$$;
