#!/usr/bin/env python3
"""Writes LeftSideWalk and RightSideWalk from a few parameters and the ready stand.

usage: tools/tune-side.py [--out DIR] [--set NAME=VALUE ...] [--show]
(default output: Data/SkillData/ of this checkout; NAME=VALUE sets one of PARAMS)

A side step to the left is one smooth sway of the torso over flat soles: from the middle of the
ready stand it sways over the right foot; near the end of that sway the left foot is lifted a
little, moved out to the left and put down while the torso swings back; the torso sways on over
the left foot, the right foot is lifted near the end of that sway, moved in beside the left foot
and put down while the torso swings back to the middle, where it comes to rest. The torso's path
is made of half cosines (at rest at each end of a sway), each foot's lift is a smooth bump and its
sideways move a half cosine within the lift. The path is sampled every `sub` cycles; each step's
joints move at the speeds that take them from the previous sample to this one in that time.
RightSideWalk is the mirror image. The leg poses are solved with the leg model of tune-turn.py.

The body goes down a little in the wide stance (`dip`), and the left foot's toes turn out by `yaw`
while it is lifted and back while it stands, which turns the body counter-clockwise against the
clockwise drift of the step. A step's joints rest once within its precision of the target: the
precision bounds the slack of the joints (the hips' yaw-pitch among them) and so the drift of the
heading from replay to replay. The heading's drift over many replays depends on small details of
the steps (their timing against the lifts, the joints left within the precision): the defaults
were chosen by trials on the simulation server (tools/skill-tune.py side / play), and any change
needs those trials again.
"""
import argparse
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

_spec = importlib.util.spec_from_file_location('tune_turn', os.path.join(HERE, 'tune-turn.py'))
tt = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(tt)

HIP = 0.055   # sideways distance of each hip from the middle (m)
Z0 = -tt.left_foot(tt.STAND_LEG)[0][2]   # height of the hips over the ankles in the stand (m)

PARAMS = {
    'step': 0.07,       # sideways step per replay (m)
    'sway1': 0.025,     # first sway: the torso this far beside the middle, over the right foot (m)
    'sway2': 0.025,     # second sway: the torso this far beyond the middle of the wide stance's left half (m)
    'lift': 0.017,      # height of a lifted foot (m)
    'c1': 14,           # cycles of the first sway (middle to the right)
    'c2': 25,           # cycles of the swing from the right to the left
    'c3': 11,           # cycles of the sway back to the middle
    'lift_before': 5,   # cycles the left foot leaves the ground before the first turning point
    'lift_after': 6,    # cycles after the turning point that it is down again
    'lift2_before': 5,  # the same for the right foot about the second turning point
    'lift2_after': 6,
    'move_in': 0.27,    # part of a lift before the foot starts moving sideways (and after it stops)
    'sub': 3,           # cycles per sample
    'precision': 1.8,   # pose precision of the moving steps (degrees)
    'vmax': 99.0,       # fastest joint speed (degrees per cycle)
    'floor': 0.2,       # slowest joint speed (degrees per cycle)
    'dip': 0.016,       # the body goes down this far in the wide stance (m)
    'yaw': 1.35,        # the left foot's turn (toes out) between its lift and the right foot's (degrees)
    'fwd': 0.0,         # forward move of the torso over the feet while it sways (m)
    'reach': 0.195,     # longest leg (hip to ankle) allowed (m)
}


def ease(f):
    """Half cosine from 0 to 1 over f in 0..1."""
    f = min(1.0, max(0.0, f))
    return (1 - math.cos(math.pi * f)) / 2


def bump(f):
    """Smooth bump from 0 up to 1 and down again over f in 0..1."""
    if f <= 0 or f >= 1:
        return 0.0
    return (1 - math.cos(2 * math.pi * f)) / 2


def path(t, p):
    """Torso y, left foot (y, lift), right foot (y, lift) at cycle t of a left step (ground frame, m)."""
    D, a1, a2 = p['step'], p['sway1'], p['sway2']
    t1 = p['c1']
    t2 = t1 + p['c2']
    t3 = t2 + p['c3']
    if t <= t1:
        yt = -a1 * ease(t / t1)
    elif t <= t2:
        yt = -a1 + (D + a2 + a1) * ease((t - t1) / (t2 - t1))
    else:
        yt = D + a2 - a2 * ease((t - t2) / (t3 - t2))

    def foot(y0, centre, before, after):
        s, e = centre - before, centre + after
        f = (t - s) / (e - s)
        m = p['move_in']
        return y0 + D * ease((f - m) / (1 - 2 * m)), p['lift'] * bump(f)

    yl, zl = foot(HIP, t1, p['lift_before'], p['lift_after'])
    yr, zr = foot(-HIP, t2, p['lift2_before'], p['lift2_after'])
    # The body goes down while the left foot is lifted, stays down in the wide stance and comes up
    # again while the right foot is lifted.
    ls, le = t1 - p['lift_before'], t1 + p['lift_after']
    rs, re = t2 - p['lift2_before'], t2 + p['lift2_after']
    dip = p['dip'] * (ease((t - ls) / (le - ls)) - ease((t - rs) / (re - rs)))
    # The left foot turns `yaw` degrees counter-clockwise while it is lifted, and its hip turns back
    # while it stands and the right foot is lifted: that turns the body counter-clockwise.
    m = p['move_in']
    yaw = p['yaw'] * (ease(((t - ls) / (le - ls) - m) / (1 - 2 * m)) - ease(((t - rs) / (re - rs) - m) / (1 - 2 * m)))
    # The torso moves `fwd` forward over the feet during the first sway and back during the last.
    fwd = p['fwd'] * (ease(t / t1) - ease((t - t2) / (t3 - t2)))
    return yt, (yl, zl), (yr, zr), dip, yaw, fwd


def legs(t, p, near):
    yt, (yl, zl), (yr, zr), dip, yaw, fwd = path(t, p)
    ll = tt.left_leg(dx=-fwd, dy=yl - HIP - yt, lift=zl + dip, yaw=yaw, start=near[0])
    rr = tt.mirror_leg(tt.left_leg(dx=-fwd, dy=-(yr + HIP - yt), lift=zr + dip, start=tt.mirror_leg(near[1])))
    return ll, rr


def total(p):
    return p['c1'] + p['c2'] + p['c3']


def samples(p):
    """(comment, cycle, legs) of the moving steps of a left step."""
    T = total(p)
    n = max(1, int(round(T / p['sub'])))
    stand = (list(tt.STAND_LEG), tt.mirror_leg(tt.STAND_LEG))
    cur = stand
    out = []
    t1 = p['c1']
    t2 = t1 + p['c2']
    for k in range(1, n + 1):
        t = T * k / n
        cur = legs(t, p, cur)
        yt, (yl, zl), (yr, zr), dip, yaw, fwd = path(t, p)
        if zl > 1e-4:
            what = 'left foot up %.1f cm, out %.1f cm' % (zl * 100, (yl - HIP) * 100)
        elif zr > 1e-4:
            what = 'right foot up %.1f cm, in %.1f cm' % (zr * 100, (yr + HIP) * 100)
        elif t < t1:
            what = 'torso to the right'
        elif t < t2:
            what = 'torso to the left'
        elif k < n:
            what = 'torso back to the middle'
        else:
            what = 'the ready stand, %.0f cm to the left' % (p['step'] * 100)
        if dip > 1e-4:
            what += ', body %.1f cm down' % (dip * 100)
        for dy, z in ((yl - HIP - yt, zl + dip), (yr + HIP - yt, zr + dip)):
            reach = math.sqrt(dy * dy + (Z0 - z) ** 2 + fwd * fwd)
            if reach > p['reach']:
                raise SystemExit('cycle %.1f: a leg %.3f m long, beyond %g' % (t, reach, p['reach']))
        out.append(('%s (torso at %.1f cm)' % (what, yt * 100), t, cur))
    out[-1] = (out[-1][0], out[-1][1], stand)
    return out


def write(folder, left, p, header):
    stand = (list(tt.STAND_LEG), tt.mirror_leg(tt.STAND_LEG))
    steps = samples(p)
    name = 'LeftSideWalk' if left else 'RightSideWalk'
    if not left:
        steps = [(tt.mirror_comment(c), t, tt.mirror_legs(l)) for c, t, l in steps]
    side = 'left' if left else 'right'
    out = ['# %s: one side step to the robot\'s %s (%.0f cm in the leg model; about 8 cm in about' % (name, side, p['step'] * 100),
           '# 1.2 s on the simulation server).']
    out += ['# ' + line if line else '#' for line in header(side)]
    out += ['', '[DefaultSet]', 'StepCount = %d' % (len(steps) + 1), 'LoopStepNumber = 2', '']
    ranges = tt.load_ranges()
    prev = stand
    prev_t = 0.0
    rows = [('ready stand', None, stand)] + steps
    for i, (comment, t, (ll, rr)) in enumerate(rows, 1):
        tt.check_ranges(name, i, ll, rr, ranges)
        if t is None:
            sl, sr, prec = list(tt.STAND_SPEED), list(tt.STAND_SPEED), 2.5
        else:
            # No joint faster than `vmax`: a large move takes its step longer.
            move = max(abs(b - a) for a, b in zip(prev[0] + prev[1], ll + rr))
            cycles = max(t - prev_t, move / p['vmax'])
            sl = tt.speeds(prev[0], ll, cycles, p['floor'])
            sr = tt.speeds(prev[1], rr, cycles, p['floor'])
            prec = p['precision']
            prev_t = t
        out += tt.step_lines(i, comment, prec, (ll, rr), (sl, sr), speed)
        prev = (ll, rr)
    with open(os.path.join(folder, name + '.conf'), 'w') as f:
        f.write('\n'.join(out))


def speed(v):
    s = '%.2f' % v
    return s.rstrip('0').rstrip('.')


def header(p):
    def lines(side):
        other = 'right' if side == 'left' else 'left'
        return [
            'Written by tools/tune-side.py. From the ready stand the torso sways %.1f cm towards the %s' % (p['sway1'] * 100, other),
            'foot; near the end of that sway the %s foot is lifted %.1f cm, moved out and put down while' % (side, p['lift'] * 100),
            'the torso swings back; the torso sways on towards the %s foot, the %s foot is lifted, moved in' % (side, other),
            'beside it and put down while the torso swings back to the middle, where it comes to rest in the',
            'ready stand (the last step); the replay continues at step 2. The torso\'s path is made of half',
            'cosines, sampled every %g cycles (%g cycles a replay); each step drives its joints at the speeds' % (p['sub'], total(p)),
            'that take them there in that time. The body goes down %.1f cm in the wide stance, and the' % (p['dip'] * 100),
            '%s foot\'s toes turn out %s degrees while it is lifted and back while it stands, against the' % (side, tt.fmt(p['yaw'])),
            'drift of the heading. Precision %s: joints rest once that close to their targets.' % tt.fmt(p['precision']),
        ]
    return lines


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument('--out', default=os.path.join(ROOT, 'Data', 'SkillData'))
    ap.add_argument('--set', action='append', default=[], metavar='NAME=VALUE')
    ap.add_argument('--show', action='store_true', help='print the path and the poses instead')
    a = ap.parse_args()
    p = dict(PARAMS)
    for kv in a.set:
        k, v = kv.split('=', 1)
        if k not in p:
            ap.error('unknown parameter ' + k)
        p[k] = float(v)
    if a.show:
        for c, t, (ll, rr) in samples(p):
            print('%5.1f  %-60s L %s  R %s' % (t, c, ' '.join('%6.1f' % v for v in ll), ' '.join('%6.1f' % v for v in rr)))
        return
    for left in (True, False):
        write(a.out, left, p, header(p))


if __name__ == '__main__':
    main()
