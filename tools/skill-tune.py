#!/usr/bin/env python3
"""Measure the shipped skills against a real simulation server (a developer tool, not part of the tests).

usage: skill-tune.py [options] TEST [ARG]
  TEST: stand          Style once, then Stop for 30 s (with --no-style: Stop alone)
        walk           Walk for --seconds (default 20), then Stop 2 s; with --short ShortWalk instead
        turn NAME      NAME (e.g. TurnLeft40) for --replays completed replays (default 3)
        side NAME      LeftSideWalk / RightSideWalk for --replays steps (default 20): speed, heading change
        kick           ball in front of the left foot, LeftKick once, then Stop 3 s
        standup front|back   lying start, FrontStandUp / BackStandUp once, then Stop 5 s; with --vary
                       trial i also lies down in its own way (velmor-skill-trial --seed, from
                       --lying-seed on; --lying-seed 0 keeps the fixed tip-over in every trial)
        play ENTRY...  any play list of velmor-skill-trial (NAME:once, NAME:N, NAME:Xs)
Every trial starts a fresh server (state persists while a server runs), runs velmor-skill-trial against
it on a copy of the data folder, stops the server and prints the figures. The server is not part of this
project: the binary on PATH or named by --server, a folder of start and stop scripts (--sim), or one you
started yourself (--running). A synchronous server runs the trials as fast as they go; one in real time
takes their game seconds.
"""
import argparse
import math
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


SERVER_BINARY = 'rcssserver3d'


def add_server_options(ap):
    """The options that say where the simulation server comes from (see server_source)."""
    ap.add_argument('--server', default=None, metavar='BIN',
                    help='the simulation server binary, a path or a name on PATH (default %s on PATH); '
                         'started for each trial in the mode its own configuration gives' % SERVER_BINARY)
    ap.add_argument('--sim', default=None, metavar='DIR',
                    help='a folder holding start-server.sh and stop-server.sh, which start a synchronous '
                         'server (start-server.sh --sync --agent-port N --monitor-port M --dir D prints its pid)')
    ap.add_argument('--running', action='store_true',
                    help='use the server you started on --port / --monitor-port; it is not restarted '
                         'between trials, so what a trial leaves (play mode, time, robots) carries over')


class ScriptServer:
    """A server started and stopped by the scripts of a folder."""

    def __init__(self, folder):
        self.folder = folder

    def start(self, port, monitor_port, folder):
        out = subprocess.run([os.path.join(self.folder, 'start-server.sh'), '--sync', '--agent-port', str(port),
                              '--monitor-port', str(monitor_port), '--dir', folder],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if out.returncode != 0:
            sys.exit('skill-tune.py: the server did not start: ' + out.stderr.strip())
        return int(out.stdout.split()[0])

    def stop(self, pid):
        subprocess.run([os.path.join(self.folder, 'stop-server.sh'), str(pid)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def listening(port):
    """Whether something accepts connections on 127.0.0.1:port."""
    with socket.socket() as s:
        s.settimeout(1)
        return s.connect_ex(('127.0.0.1', port)) == 0


def monitor_answers(port):
    """Whether the monitor port sends its first frame (the server's field is set up)."""
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=5) as s:
            return len(s.recv(4)) > 0
    except OSError:
        return False


class BinaryServer:
    """A server binary started for each trial in a folder of its own (also its HOME, where it keeps copies
    of its start-up scripts)."""

    def __init__(self, binary):
        self.binary = binary

    def start(self, port, monitor_port, folder):
        if listening(port) or listening(monitor_port):
            sys.exit('skill-tune.py: port %d or %d is in use (another server?)' % (port, monitor_port))
        env = dict(os.environ, HOME=folder)
        with open(os.path.join(folder, 'server.out'), 'w') as out, open(os.path.join(folder, 'server.err'), 'w') as err:
            process = subprocess.Popen([self.binary, '--agent-port', str(port), '--server-port', str(monitor_port)],
                                       cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            if process.poll() is not None:
                sys.exit('skill-tune.py: the server ended at start-up; see %s/server.err' % folder)
            if listening(port) and monitor_answers(monitor_port):
                return process
            time.sleep(0.1)
        process.kill()
        sys.exit('skill-tune.py: the server did not open its ports within 120 s')

    def stop(self, process):
        process.send_signal(signal.SIGINT)
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class RunningServer:
    """The server the user started; trials neither start nor stop it."""

    def start(self, port, monitor_port, folder):
        if not listening(port):
            sys.exit('skill-tune.py: no server listens on 127.0.0.1:%d' % port)
        return None

    def stop(self, handle):
        pass


def server_source(a):
    """--running, else --sim, else --server, else the server binary on PATH."""
    if a.running:
        return RunningServer()
    if a.sim:
        if not os.path.isfile(os.path.join(a.sim, 'start-server.sh')):
            sys.exit('skill-tune.py: no start-server.sh in %s' % a.sim)
        return ScriptServer(a.sim)
    binary = shutil.which(a.server or SERVER_BINARY)
    if binary is None:
        sys.exit('skill-tune.py: no simulation server: give --server BIN (its binary), --sim DIR (a folder of '
                 'start and stop scripts) or --running (a server you started), or put %s on PATH' % SERVER_BINARY)
    return BinaryServer(binary)


def parse_output(text):
    """Rows (dicts of the TSV columns, numbers as floats) and the summary (dict of strings)."""
    rows, summary, names = [], {}, None
    for line in text.splitlines():
        cells = line.split('\t')
        if line.startswith('#time'):
            names = [c.lstrip('#') for c in cells]
        elif line.startswith('#summary'):
            summary = dict(c.split('=', 1) for c in cells[1:] if '=' in c)
        elif names and len(cells) == len(names):
            row = {}
            for k, v in zip(names, cells):
                try:
                    row[k] = float(v) if k not in ('skill',) else v
                except ValueError:
                    row[k] = v
            rows.append(row)
    return rows, summary


def run_trial(a, data, trial_args):
    """One trial on a fresh server: (rows, summary)."""
    folder = tempfile.mkdtemp(prefix='skill-tune-server.')
    server = server_source(a)
    handle = server.start(a.port, a.monitor_port, folder)
    try:
        x, y, rot = a.beam
        if a.vary:
            # Trial i starts 36 degrees further round and a little elsewhere, so that trials differ.
            x, y, rot = x + 0.5 * (a.trial % 3 - 1), y + 0.5 * (a.trial % 2), (rot + 36 * a.trial + 180) % 360 - 180
        cmd = [a.trial_tool, '--sync', '--port', str(a.port), '--monitor-port', str(a.monitor_port),
               '--data', data, '--beam', '%g' % x, '%g' % y, '%g' % rot] + trial_args
        if a.verbose:
            print('$ ' + ' '.join(cmd), file=sys.stderr)
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             timeout=a.timeout)
    finally:
        server.stop(handle)
        shutil.rmtree(folder, ignore_errors=True)
    if a.keep:
        with open(a.keep, 'a') as f:
            f.write(out.stdout)
    return parse_output(out.stdout)


def played(rows, skill=None):
    """The rows of the play list (the one skill's alone when named), with a known torso."""
    return [r for r in rows if r['skill'] not in ('init', 'beam', 'kickoff', 'place', 'fall', 'settle', 'end')
            and (skill is None or r['skill'] == skill) and isinstance(r['z'], float) and not math.isnan(r['z'])]


def down(r):
    return r['up_z'] < 0.5 or r['z'] < 0.25


def unwrap(d):
    return (d + 180.0) % 360.0 - 180.0


def turned(rows):
    return sum(unwrap(b['heading'] - a['heading']) for a, b in zip(rows, rows[1:]))


def local_move(a, b):
    """(forward, left) of b from a, in a's own frame."""
    h = math.radians(a['heading'])
    dx, dy = b['x'] - a['x'], b['y'] - a['y']
    return dx * math.cos(h) + dy * math.sin(h), -dx * math.sin(h) + dy * math.cos(h)


def path_move(rows):
    """(forward, left, seconds) from the first row to the last, forward and left in the first row's frame."""
    fwd, left = local_move(rows[0], rows[-1])
    return fwd, left, rows[-1]['time'] - rows[0]['time']


def replay_marks(rows, skill, complete=False):
    """The entry's first row, then the first row after each completed replay (where the done count goes
    up); the last replay ends with the entry, so the row after the entry closes it. The last monitor
    row of a run may be missing: in a complete run the entry's own last row then closes it."""
    p = [r for r in played(rows) + [r for r in rows if r['skill'] == 'end']]
    start = next((i for i, r in enumerate(p) if r['skill'] == skill), None)
    if start is None:
        return []
    marks, last = [p[start]], p[start]['done']
    for r in p[start + 1:]:
        if r['skill'] != skill:
            marks.append(r)
            break
        if r['done'] > last:
            marks.append(r)
        last = r['done']
    else:
        if complete and p[-1] is not marks[-1]:
            marks.append(p[-1])
    return marks


def fmt(values):
    return ' '.join('%.3f' % v for v in values)


def trial_stand(a, data):
    plays = ([] if a.no_style else ['--play', 'Style:once']) + ['--play', 'Stop:30s']
    rows, s = run_trial(a, data, plays)
    stop = played(rows, 'Stop')
    ok = bool(stop) and all(r['z'] > 0.3 and r['up_z'] > 0.9 for r in stop)
    return ok, 'standing_30s=%s min_z=%.3f min_up_z=%.3f fell=%s summary_end=%s' % (
        ok, min(r['z'] for r in stop) if stop else float('nan'),
        min(r['up_z'] for r in stop) if stop else float('nan'), s.get('fell'), s.get('end'))


def trial_walk(a, data):
    skill = 'ShortWalk' if a.short else 'Walk'
    rows, s = run_trial(a, data, ['--play', '%s:%gs' % (skill, a.seconds), '--play', 'Stop:2s'])
    walk = played(rows, skill)
    if len(walk) < 2:
        return False, 'no rows'
    fwd, left, t = path_move(walk)
    dist = math.hypot(fwd, left)
    drift = turned(walk) / dist if dist > 0.01 else float('nan')
    fell = any(down(r) for r in played(rows))
    ok = not fell and fwd / t >= 0.2 and abs(drift) < 15
    return ok, 'speed=%.3f m/s forward=%.3f left=%.3f drift=%.1f deg/m fell=%s first_down=%s' % (
        fwd / t, fwd, left, drift, fell, next(('%.2f' % r['time'] for r in walk if down(r)), '-'))


def trial_turn(a, data):
    rows, s = run_trial(a, data, ['--play', '%s:%d' % (a.arg, a.replays)])
    turn = played(rows, a.arg)
    marks = replay_marks(rows, a.arg, s.get('complete') == 'yes')
    per = [turned([r for r in turn if m['time'] <= r['time'] <= n['time']] + [n]) for m, n in zip(marks, marks[1:])]
    fell = any(down(r) for r in turn)
    want = float(''.join(c for c in a.arg if c.isdigit()) or 0) * (1 if 'Left' in a.arg else -1)
    ok = not fell and len(per) == a.replays and all(abs(p - want) <= 0.4 * abs(want) for p in per)
    secs = [n['time'] - m['time'] for m, n in zip(marks, marks[1:])]
    return ok, 'per_replay_deg=[%s] per_replay_s=[%s] want=%g fell=%s replays=%s' % (
        fmt(per), fmt(secs), want, fell, s.get('replays'))


def trial_side(a, data):
    rows, s = run_trial(a, data, ['--play', '%s:%d' % (a.arg, a.replays)])
    side = played(rows, a.arg)
    if len(side) < 2:
        return False, 'no rows'
    marks = replay_marks(rows, a.arg, s.get('complete') == 'yes')
    per = [local_move(m, n)[1] for m, n in zip(marks, marks[1:])]
    fell = any(down(r) for r in side)
    sign = 1 if a.arg.startswith('Left') else -1
    head = turned(side)
    fwd, left, t = path_move(side)
    # Single steps vary a lot in a swaying gait: the pace counts, over the skill's whole time.
    ok = not fell and len(per) == a.replays and sign * left / t >= 0.06 and abs(head) < 10
    return ok, 'speed=%.3f m/s left=%.3f forward=%.3f seconds=%.1f heading_change=%.1f fell=%s left_per_step_m=[%s]' % (
        left / t, left, fwd, t, head, fell, fmt(per))


def trial_kick(a, data):
    rows, s = run_trial(a, data, ['--ball', str(a.ball[0]), str(a.ball[1]), '--play', 'LeftKick:once',
                                  '--play', 'Stop:3s'])
    p = played(rows)
    if not p:
        return False, 'no rows'
    b0, b1 = p[0], p[-1]
    h = math.radians(b0['heading'])
    dx, dy = b1['ball_x'] - b0['ball_x'], b1['ball_y'] - b0['ball_y']
    forward = dx * math.cos(h) + dy * math.sin(h)
    standing = not down(p[-1])
    ok = forward >= 2.0 and standing
    return ok, 'ball_forward=%.3f ball_travel=%.3f standing_after=%s fell=%s' % (
        forward, math.hypot(dx, dy), standing, any(down(r) for r in p))


def trial_standup(a, data):
    skill = {'front': 'FrontStandUp', 'back': 'BackStandUp'}[a.arg]
    seed = a.lying_seed + a.trial if a.vary and a.lying_seed > 0 else 0
    rows, s = run_trial(a, data, ['--pose', a.arg, '--seed', str(seed), '--play', skill + ':once',
                                  '--play', 'Stop:5s'])
    p = played(rows)
    if not p:
        return False, 'no rows'
    # The torso's forward axis points down on the front, up on the back (the body may still be rolling).
    lying = p[0]['fwd_z'] < -0.5 if a.arg == 'front' else p[0]['fwd_z'] > 0.5
    up = next((r['time'] - p[0]['time'] for r in p if r['z'] > 0.4 and r['up_z'] > 0.9), None)
    standing = not down(p[-1])
    ok = lying and up is not None and up <= 8.0 and standing
    return ok, 'seed=%d start_lying_%s=%s up_after_s=%s max_z=%.3f standing_after_stop=%s' % (
        seed, a.arg, lying, '-' if up is None else '%.2f' % up, max(r['z'] for r in p), standing)


def trial_play(a, data):
    args = []
    for entry in a.entries:
        args += ['--play', entry]
    rows, s = run_trial(a, data, args + a.extra)
    return s.get('fell') == 'no', '\t'.join('%s=%s' % kv for kv in s.items())


TESTS = {'stand': trial_stand, 'walk': trial_walk, 'turn': trial_turn, 'side': trial_side,
         'kick': trial_kick, 'standup': trial_standup, 'play': trial_play}


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument('test', choices=sorted(TESTS))
    ap.add_argument('arg', nargs='?')
    ap.add_argument('entries', nargs='*', help='play: the further play entries')
    add_server_options(ap)
    ap.add_argument('--trial-tool', default=os.path.join(ROOT, 'build', 'release', 'tools', 'velmor-skill-trial'))
    ap.add_argument('--data', default=os.path.join(ROOT, 'Data'), help='data folder to copy (default ./Data)')
    ap.add_argument('--port', type=int, default=3160, help='agent port; the monitor port is --monitor-port')
    ap.add_argument('--monitor-port', type=int, default=3260)
    ap.add_argument('--count', type=int, default=1, help='trials in a row')
    ap.add_argument('--beam', type=float, nargs=3, default=(-3.0, 0.0, 0.0), metavar=('X', 'Y', 'ROT'),
                    help='start place (default -3 0 0)')
    ap.add_argument('--vary', action='store_true', help='turn and shift the start place from trial to trial')
    ap.add_argument('--lying-seed', type=int, default=1,
                    help='standup with --vary: seed of the first trial\'s lying start (0: the fixed start)')
    ap.add_argument('--seconds', type=float, default=20.0, help='walk: seconds of walking')
    ap.add_argument('--short', action='store_true', help='walk: ShortWalk instead of Walk')
    ap.add_argument('--replays', type=int, default=None, help='turn / side: completed replays')
    ap.add_argument('--no-style', action='store_true', help='stand: Stop alone, without Style first')
    ap.add_argument('--ball', type=float, nargs=2, default=(0.17, 0.05),
                    help='kick: ball ahead / to the left of the torso, metres (default 0.17 0.05)')
    ap.add_argument('--extra', nargs=argparse.REMAINDER, default=[],
                    help='play: further velmor-skill-trial options (last on the line)')
    ap.add_argument('--timeout', type=float, default=600, help='wall seconds per trial')
    ap.add_argument('--keep', help='append every trial\'s TSV to this file')
    ap.add_argument('--verbose', action='store_true')
    a = ap.parse_args()
    if a.test in ('turn', 'side', 'standup') and not a.arg:
        ap.error('%s needs an argument' % a.test)
    if a.replays is None:
        a.replays = 20 if a.test == 'side' else 3
    if a.test == 'play':
        a.entries = ([a.arg] if a.arg else []) + a.entries
    return run_trials(a, TESTS[a.test])


def run_trials(a, test):
    """a.count trials of test(a, data) on a copy of a.data, each printed with PASS or FAIL."""
    scratch = tempfile.mkdtemp(prefix='skill-tune-data.')
    data = os.path.join(scratch, 'Data')
    shutil.copytree(a.data, data)
    passed = 0
    try:
        for i in range(a.count):
            a.trial = i
            ok, text = test(a, data)
            passed += ok
            print('trial %d/%d %s %s' % (i + 1, a.count, 'PASS' if ok else 'FAIL', text), flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print('passed %d of %d' % (passed, a.count))
    return 0


if __name__ == '__main__':
    sys.exit(main())
