// The backend platform's JavaScript client against the stand-in: if this client works, the
// stand-in speaks the real protocols. Needs the run's stand-in (CORVANE_STANDIN_INFO) and the
// locked clients installed by scripts/setup.sh (npm ci in this folder and in current/). Runs the
// pinned client, or the one installed in CORVANE_CONFORMANCE_CLIENT (the current release, whose
// realtime speaks protocol 2.0.0 with binary broadcasts). Either client gets its WebSocket from the
// locked `ws` package, so that realtime runs alike on every node: Debian 12's node 18 has none of
// its own, and the current client refuses to start without one.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { test } from 'node:test';
import WebSocket from 'ws';

const clientFolder = process.env.CORVANE_CONFORMANCE_CLIENT;
let createClient;
try {
  ({ createClient } = clientFolder
    ? createRequire(join(clientFolder, 'package.json'))('@supabase/supabase-js')
    : await import('@supabase/supabase-js'));
} catch (error) {
  console.error(`The locked client is not installed in ${clientFolder ?? 'this folder'}; run scripts/setup.sh.`);
  throw error;
}

const info = JSON.parse(readFileSync(process.env.CORVANE_STANDIN_INFO, 'utf8'));

async function admin(path, body) {
  const reply = await fetch(`${info.url}/admin/${path}`, {
    method: 'POST',
    headers: { 'x-admin-token': info.admin_token, 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  assert.ok(reply.ok, `admin ${path}: ${reply.status}`);
  return reply.json();
}

function client() {
  return createClient(info.url, info.publishable_key, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: WebSocket },
  });
}

// A signed-in client of a new user, made by the admin API.
async function signedIn(label) {
  const email = `${label}.${randomUUID()}@corvane.test`;
  const password = randomUUID();
  const made = await admin('users', { email, password });
  const supabase = client();
  const { data, error } = await supabase.auth.signInWithPassword({ email, password });
  assert.equal(error, null);
  return { supabase, id: made.id, email, token: data.session.access_token };
}

const op = (table, id, baseVersion, row) => ({
  op_id: randomUUID(), table, id, base_version: baseVersion, row: { id, ...row },
});

test('auth round trip: sign-up, sign-out, sign-in, the user and a refresh', async () => {
  const supabase = client();
  const email = `conformance.${randomUUID()}@corvane.test`;
  const signUp = await supabase.auth.signUp({ email, password: 'long-enough-1' });
  assert.equal(signUp.error, null);
  assert.equal(signUp.data.user.email, email);
  assert.ok(signUp.data.session.access_token);
  assert.equal((await supabase.auth.signOut()).error, null);

  const wrong = await supabase.auth.signInWithPassword({ email, password: 'not-it' });
  assert.ok(wrong.error);
  const signIn = await supabase.auth.signInWithPassword({ email, password: 'long-enough-1' });
  assert.equal(signIn.error, null);
  const me = await supabase.auth.getUser();
  assert.equal(me.data.user.email, email);
  const refreshed = await supabase.auth.refreshSession();
  assert.equal(refreshed.error, null);
  assert.notEqual(refreshed.data.session.refresh_token, signIn.data.session.refresh_token);
});

test('selects with embedding, filters, order, limit and single', async () => {
  const owner = await signedIn('owner');
  const editor = await signedIn('editor');
  const { id: workspace } = await admin('workspaces', { owner: owner.id, name: 'Conformance' });
  await admin('members', { workspace_id: workspace, user_id: editor.id, role: 'editor' });

  const { data, error } = await owner.supabase
    .from('workspace_members')
    .select('id, workspace_id, user_id, role, status, workspaces(*), profiles(id, display_name, nickname)')
    .in('workspace_id', [workspace])
    .order('role', { ascending: false, nullsFirst: false })
    .limit(5);
  assert.equal(error, null);
  assert.deepEqual(data.map((row) => row.role), ['owner', 'editor']);
  assert.equal(data[0].workspaces.id, workspace);
  assert.equal(data[1].profiles.id, editor.id);

  const single = await owner.supabase.from('profiles').select('id').eq('id', owner.id).single();
  assert.equal(single.data.id, owner.id);
  const none = await owner.supabase.from('profiles').select('id').eq('id', randomUUID()).maybeSingle();
  assert.equal(none.data, null);
  assert.equal(none.error, null);
});

test('exact counts, with rows and head only', async () => {
  const owner = await signedIn('owner');
  const { id: workspace } = await admin('workspaces', { owner: owner.id });
  const ops = [1, 2, 3].map(() => op('teams', randomUUID(), 0, { workspace_id: workspace }));
  assert.equal((await owner.supabase.rpc('sync_push', { p_ops: ops })).error, null);
  const page = await owner.supabase.from('teams').select('id', { count: 'exact' })
    .eq('workspace_id', workspace).range(0, 1);
  assert.equal(page.error, null);
  assert.equal(page.data.length, 2);
  assert.equal(page.count, 3);
  const head = await owner.supabase.from('teams').select('*', { count: 'exact', head: true })
    .eq('workspace_id', workspace);
  assert.equal(head.error, null);
  assert.equal(head.count, 3);
  assert.equal(head.data, null);
});

test('upsert and delete', async () => {
  const user = await signedIn('writer');
  const upsert = await user.supabase.from('profiles').upsert({ id: user.id, display_name: 'Conformance' }).select();
  assert.equal(upsert.error, null);
  assert.equal(upsert.data[0].display_name, 'Conformance');
  const key = await user.supabase.from('user_sports_credentials')
    .upsert({ user_id: user.id, api_key: 'k', updated_at: new Date().toISOString() });
  assert.equal(key.error, null);
  const removed = await user.supabase.from('user_sports_credentials').delete().eq('user_id', user.id).select();
  assert.equal(removed.error, null);
  assert.equal(removed.data.length, 1);
});

test('sync_push applied, stale and refused', async () => {
  const owner = await signedIn('owner');
  const viewer = await signedIn('viewer');
  const { id: workspace } = await admin('workspaces', { owner: owner.id });
  await admin('members', { workspace_id: workspace, user_id: viewer.id, role: 'viewer' });
  const tactic = randomUUID();
  const first = op('tactics', tactic, 0, { workspace_id: workspace, name: 'Press' });
  const again = op('tactics', tactic, 0, { workspace_id: workspace, name: 'Late' });
  const { data, error } = await owner.supabase.rpc('sync_push', { p_ops: [first, again] });
  assert.equal(error, null);
  const byOp = Object.fromEntries(data.results.map((result) => [result.op_id, result]));
  assert.equal(byOp[first.op_id].status, 'applied');
  assert.equal(byOp[first.op_id].version, 1);
  assert.equal(byOp[again.op_id].status, 'stale');
  assert.equal(byOp[again.op_id].row.name, 'Press');

  const refused = await viewer.supabase.rpc('sync_push', { p_ops: [op('tactics', tactic, 1, { workspace_id: workspace })] });
  assert.equal(refused.data.results[0].status, 'rejected');
  assert.equal(refused.data.results[0].code, '42501');
  const pulled = await viewer.supabase.rpc('sync_pull', { p_workspace_id: workspace, p_since_seq: 0, p_limit: 500 });
  assert.equal(pulled.data.rows.length, 1);
});

test('storage: upload, download, list, signed link, remove', async () => {
  const owner = await signedIn('owner');
  const { id: workspace } = await admin('workspaces', { owner: owner.id });
  const bucket = owner.supabase.storage.from('team-logos');
  const path = `${workspace}/${randomUUID()}/logo_v1.png`;
  const uploaded = await bucket.upload(path, Buffer.from('pixels'), { upsert: true, contentType: 'image/png', cacheControl: '3600' });
  assert.equal(uploaded.error, null);
  const downloaded = await bucket.download(path);
  assert.equal(downloaded.error, null);
  assert.equal(await downloaded.data.text(), 'pixels');
  const listed = await bucket.list(path.split('/').slice(0, 2).join('/'));
  assert.deepEqual(listed.data.map((entry) => entry.name), ['logo_v1.png']);
  const signed = await bucket.createSignedUrl(path, 60);
  assert.equal(signed.error, null);
  assert.equal(await (await fetch(signed.data.signedUrl)).text(), 'pixels');
  const removed = await bucket.remove([path]);
  assert.equal(removed.error, null);
  assert.ok((await bucket.download(path)).error);
});

test('a function answers from its fixture', async () => {
  const owner = await signedIn('owner');
  const { id: workspace } = await admin('workspaces', { owner: owner.id });
  const { data, error } = await owner.supabase.functions.invoke('playsage', {
    body: { protocolVersion: 2, workspaceId: workspace, sport: 'football', prompt: 'How do we press?', context: {},
            history: [], previousProposal: null, task: null },
  });
  assert.equal(error, null);
  assert.equal(data.reply.kind, 'answer');
});

// Only a hang fails a wait: five minutes, scaled as the C++ tests' waits are.
const hangBoundMs = 300000 * Math.max(1, Number(process.env.CORVANE_TEST_WAIT_SCALE) || 1);

function waitFor(predicate, what, timeoutMs = hangBoundMs) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const timer = setInterval(() => {
      if (predicate()) {
        clearInterval(timer);
        resolve();
      } else if (Date.now() - started > timeoutMs) {
        clearInterval(timer);
        reject(new Error(`timed out waiting for ${what}`));
      }
    }, 20);
  });
}

function tacticChannel(user, topic) {
  return user.supabase.channel(topic, {
    config: { broadcast: { ack: true, self: false }, presence: { key: user.id }, private: true },
  });
}

function subscribed(channel) {
  return new Promise((resolve) => channel.subscribe((status, error) => resolve({ status, error })));
}

test('two private channels with presence and broadcast; a viewer is refused board events', async () => {
  const owner = await signedIn('owner');
  const editor = await signedIn('editor');
  const viewer = await signedIn('viewer');
  const stranger = await signedIn('stranger');
  const { id: workspace } = await admin('workspaces', { owner: owner.id });
  await admin('members', { workspace_id: workspace, user_id: editor.id, role: 'editor' });
  await admin('members', { workspace_id: workspace, user_id: viewer.id, role: 'viewer' });
  const tactic = randomUUID();
  await owner.supabase.rpc('sync_push', { p_ops: [op('tactics', tactic, 0, { workspace_id: workspace })] });
  const topic = `tactic:${tactic}`;

  const ownerChannel = tacticChannel(owner, topic);
  const editorChannel = tacticChannel(editor, topic);
  const received = [];
  editorChannel.on('broadcast', { event: 'cursor' }, (message) => received.push(message));
  let ownerSawEditor = false;
  ownerChannel.on('presence', { event: 'sync' }, () => {
    ownerSawEditor = Object.keys(ownerChannel.presenceState()).includes(editor.id);
  });
  assert.equal((await subscribed(ownerChannel)).status, 'SUBSCRIBED');
  assert.equal((await subscribed(editorChannel)).status, 'SUBSCRIBED');
  assert.equal(await ownerChannel.track({ userId: owner.id }), 'ok');
  assert.equal(await editorChannel.track({ userId: editor.id }), 'ok');
  await waitFor(() => ownerSawEditor, 'the editor in the owner\'s presence');

  const sent = await ownerChannel.send({ type: 'broadcast', event: 'cursor', payload: { payload: { x: 0.5 } } });
  assert.equal(sent, 'ok');
  await waitFor(() => received.length === 1, 'the relayed cursor');
  assert.equal(received[0].payload.payload.x, 0.5);

  // The current client keeps its own default protocol over the given transport and sends
  // broadcasts as binary frames; opaque bytes reach a member of that protocol as bytes.
  const vsn = owner.supabase.realtime.vsn ?? '1.0.0';
  if (clientFolder) {
    assert.equal(vsn, '2.0.0');
  }
  if (vsn.startsWith('2.')) {
    const bytes = [];
    editorChannel.on('broadcast', { event: 'blob' }, (message) => bytes.push(message));
    const blob = new Uint8Array([1, 2, 250]).buffer;
    assert.equal(await ownerChannel.send({ type: 'broadcast', event: 'blob', payload: blob }), 'ok');
    await waitFor(() => bytes.length === 1, 'the relayed bytes');
    assert.deepEqual([...new Uint8Array(bytes[0].payload)], [1, 2, 250]);
  }

  // A public channel of a members' topic is refused, even to a member.
  const open = (await signedIn('public')).supabase;
  await admin('members', { workspace_id: workspace, user_id: (await open.auth.getUser()).data.user.id, role: 'editor' });
  const refused = await subscribed(open.channel(topic, { config: { private: false } }));
  assert.equal(refused.status, 'CHANNEL_ERROR');
  assert.match(String(refused.error?.message ?? refused.error), /Unauthorized/);
  await open.removeAllChannels();

  const viewerChannel = tacticChannel(viewer, topic);
  assert.equal((await subscribed(viewerChannel)).status, 'SUBSCRIBED');
  assert.equal(await viewerChannel.send({ type: 'broadcast', event: 'op', payload: { payload: {} } }), 'error');
  const strangerChannel = tacticChannel(stranger, topic);
  assert.equal((await subscribed(strangerChannel)).status, 'CHANNEL_ERROR');

  for (const user of [owner, editor, viewer, stranger]) {
    await user.supabase.removeAllChannels();
  }
});
