#!/usr/bin/env python3
"""Measure the walk as the player plays it: "Style" once, "Walk" looping at its loop step, then "ShortWalk"
from its first step, then "Stop", each switch at a completed replay (a developer tool beside
skill-tune.py, not part of the tests).

usage: tune-walk.py [skill-tune.py options] [--walk-replays N] [--short-replays M] [--window S] [--stop S]
  Plays Style:once, Walk:N, ShortWalk:M, Stop; the figures are taken over the first --window game
  seconds (default 20) of walking: speed forward in the start frame, heading drift per metre walked
  (counter-clockwise positive), any fall, and whether the robot still stands at the end of Stop.
  A last line gives the drift's mean, spread and largest size over the trials.
"""
import argparse
import importlib.util
import math
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('skill_tune', os.path.join(HERE, 'skill-tune.py'))
st = importlib.util.module_from_spec(spec)
spec.loader.exec_module(st)


def trial(a, data):
    plays = ['--play', 'Style:once'] + (['--play', 'Walk:%d' % a.walk_replays] if a.walk_replays else []) + (
        ['--play', 'ShortWalk:%d' % a.short_replays] if a.short_replays else []) + ['--play', 'Stop:%gs' % a.stop]
    rows, s = st.run_trial(a, data, plays)
    p = st.played(rows)
    walking = [r for r in p if r['skill'] in ('Walk', 'ShortWalk')]
    if len(walking) < 2:
        return False, 'no rows'
    window = [r for r in walking if r['time'] - walking[0]['time'] <= a.window + 1e-6]
    fwd, left, t = st.path_move(window)
    dist = math.hypot(fwd, left)
    drift = st.turned(window) / dist if dist > 0.01 else float('nan')
    walk_s = sum(1 for r in window if r['skill'] == 'Walk') / max(1, len(window)) * t
    fell = any(st.down(r) for r in p)
    standing = not st.down(p[-1]) and p[-1]['skill'] == 'Stop'
    ok = not fell and standing and fwd / t >= 0.2 and abs(drift) < 15
    if not math.isnan(drift):
        a.drifts.append(drift)
    return ok, 'speed=%.3f m/s forward=%.3f left=%.3f drift=%.1f deg/m walk_s=%.1f short_s=%.1f fell=%s standing_after_stop=%s' % (
        fwd / t, fwd, left, drift, walk_s, t - walk_s, fell, standing)


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    st.add_server_options(ap)
    ap.add_argument('--trial-tool', default=os.path.join(st.ROOT, 'build', 'release', 'tools', 'velmor-skill-trial'))
    ap.add_argument('--data', default=os.path.join(st.ROOT, 'Data'))
    ap.add_argument('--port', type=int, default=3160)
    ap.add_argument('--monitor-port', type=int, default=3260)
    ap.add_argument('--count', type=int, default=1)
    ap.add_argument('--beam', type=float, nargs=3, default=(-3.0, 0.0, 0.0), metavar=('X', 'Y', 'ROT'))
    ap.add_argument('--vary', action='store_true')
    ap.add_argument('--walk-replays', type=int, default=25, help='completed Walk replays before ShortWalk')
    ap.add_argument('--short-replays', type=int, default=6, help='completed ShortWalk replays before Stop')
    ap.add_argument('--window', type=float, default=20.0, help='game seconds of walking measured')
    ap.add_argument('--stop', type=float, default=5.0, help='game seconds of Stop after the walk')
    ap.add_argument('--timeout', type=float, default=600)
    ap.add_argument('--keep')
    ap.add_argument('--verbose', action='store_true')
    a = ap.parse_args()
    a.drifts = []
    st.run_trials(a, trial)
    if a.drifts:
        print('drift over %d trials: mean %.1f sd %.1f largest %.1f deg/m' % (
            len(a.drifts), statistics.mean(a.drifts), statistics.pstdev(a.drifts), max(abs(d) for d in a.drifts)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
