#!/usr/bin/env python3
"""Writes the twelve turn skills (TurnLeft5 ... TurnRight40) from a few parameters and the ready stand.

usage: tools/tune-turn.py [--out DIR] [--only NAME] [--set NAME=VALUE ...]
(default output: Data/SkillData/ of this checkout; NAME=VALUE sets one of PARAMS, or stand=a,b,c,d,e,f)

A turn to the left: the weight moves over the right foot, the left foot is lifted, its toes are
turned out (counter-clockwise) and it is put down; with SHARE, the standing right foot's toes turn
out at the same time, which turns the body counter-clockwise over it. The weight moves over the
left foot, the right foot is lifted, its hip straightened, and the left hip's turn is undone, which
turns the body over the standing left foot; then the right foot comes down and the weight goes
back to the middle. Turns larger than `split` do this several times per replay. TurnRight is the
mirror image. The foot placements are
solved with a simple leg model (thigh 0.100 m, shank 0.1029 m; the hip yaw-pitch turns about the
axis halfway between the lateral and the vertical one, and a negative angle turns the toes out, as
measured on the simulation server), keeping the soles as flat as in the stand. The feet slip a
little on the real ground, so each size turns its foot by the measured factor in GAIN.
"""
import argparse
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

L1, L2 = 0.100, 0.1029
YAW_PITCH_AXIS = (0, 1, -1)   # of the left hip: a negative angle turns the toes out

# The ready stand (the pose of Stop): left leg, left arm; the right side is the mirror image.
STAND_LEG = [0.0, 0.0, 22.0, -50.0, 28.0, 0.0]
STAND_ARM = [-90.0, 8.0, 0.0, -15.0]
STAND_SPEED = [1.0, 1.0, 1.0, 2.0, 1.0, 1.0]   # entering the stand: hip and ankle pitch at half the knee's speed

# Foot turn per degree of the named turn, by size (measured: the feet slip a little).
GAIN = {5: 1.2, 10: 1.0, 15: 1.0, 25: 1.05, 30: 1.0, 40: 1.0}

# Part of each lift-turn cycle's turn that the right hip makes (toes out) while the left foot is
# lifted, by size: the body then turns over both feet in turn and a cycle turns twice as far. The
# small turns slip too much that way and turn the left foot alone.
SHARE = {5: 0.0, 10: 0.0, 15: 0.6, 25: 0.6, 30: 0.6, 40: 0.6}

# Pose precision of the moving steps, by size (degrees). A joint within the precision of its target
# is not driven (the dead band), so a hip yaw-pitch may rest that far off and the body's heading
# with it; the 5-degree turns hold their joints closer.
PRECISION = {5: 1.0, 10: 2.0, 15: 2.0, 25: 2.0, 30: 2.0, 40: 2.0}

PARAMS = {
    'shift': 0.05,      # sideways move of the body over the standing foot (m)
    'fwd': 0.015,       # forward move of the body while it stands over one foot (m)
    'lift': 0.02,       # height of a lifted foot (m)
    'gain': 1.5,        # foot turn per degree of the named turn, for sizes not in GAIN
    'cycles': 25,       # cycles per weight shift
    'lift_cycles': 10,  # cycles per lift or put-down
    'turn_cycles': 25,  # cycles per foot turn
    'precision': -1,    # pose precision of the moving steps (degrees; -1: by size, from PRECISION)
    'floor': 0.2,       # slowest joint speed (degrees per cycle)
    'sub': 3,           # steps per key placement
    'gain_all': 0,      # 1: use `gain` for every size
    'split': 40,        # largest turn per lift-turn cycle: a larger turn takes several equal ones per replay
    'share': -1,        # part of each cycle's turn made by the right hip (-1: by size, from SHARE)
}


def rot(axis, deg):
    n = math.sqrt(sum(a * a for a in axis))
    x, y, z = (a / n for a in axis)
    t = math.radians(deg)
    c, s, v = math.cos(t), math.sin(t), 1 - math.cos(t)
    return [[v * x * x + c, v * x * y - s * z, v * x * z + s * y],
            [v * x * y + s * z, v * y * y + c, v * y * z - s * x],
            [v * x * z - s * y, v * y * z + s * x, v * z * z + c]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def app(a, v):
    return [sum(a[i][k] * v[k] for k in range(3)) for i in range(3)]


def left_foot(q):
    """Ankle place (m, from the hip) and sole rotation of the left leg at joint angles q (degrees)."""
    pitch = (0, -1, 0)
    hip = mul(mul(rot(YAW_PITCH_AXIS, q[0]), rot((1, 0, 0), q[1])), rot(pitch, q[2]))
    knee = app(hip, [0, 0, -L1])
    shank = mul(hip, rot(pitch, q[3]))
    ankle = [k + a for k, a in zip(knee, app(shank, [0, 0, -L2]))]
    sole = mul(mul(shank, rot(pitch, q[4])), rot((1, 0, 0), q[5]))
    return ankle, sole


def residual(q, ankle, sole):
    a, r = left_foot(q)
    e = [(a[i] - ankle[i]) * 10 for i in range(3)]
    w = [0.0, 0.0, 0.0]
    for j in range(3):
        u = [r[i][j] for i in range(3)]
        d = [sole[i][j] for i in range(3)]
        w[0] += (u[1] * d[2] - u[2] * d[1]) / 2
        w[1] += (u[2] * d[0] - u[0] * d[2]) / 2
        w[2] += (u[0] * d[1] - u[1] * d[0]) / 2
    return e + w


def solve(m, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(m)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def left_leg(dx=0.0, dy=0.0, lift=0.0, yaw=0.0, start=None):
    """Left leg joints with the ankle moved (dx forward, dy left, lift up; m) from its place in the
    stand and the sole turned `yaw` degrees counter-clockwise about its own normal."""
    ankle0, sole0 = left_foot(STAND_LEG)
    normal = [sole0[i][2] for i in range(3)]
    ankle = [ankle0[0] + dx, ankle0[1] + dy, ankle0[2] + lift]
    sole = mul(rot(normal, yaw), sole0)
    q = list(start or STAND_LEG)
    for _ in range(100):
        e = residual(q, ankle, sole)
        if max(abs(v) for v in e) < 1e-10:
            return [(v + 180.0) % 360.0 - 180.0 for v in q]
        jac = [[0.0] * 6 for _ in range(6)]
        for j in range(6):
            dq = list(q)
            dq[j] += 1e-6
            ej = residual(dq, ankle, sole)
            for i in range(6):
                jac[i][j] = (ej[i] - e[i]) / 1e-6
        q = [a + b for a, b in zip(q, solve(jac, [-v for v in e]))]
    raise SystemExit('no leg pose for ankle %s turned %s' % (ankle, yaw))


def mirror_leg(q):
    return [q[0], -q[1], q[2], q[3], q[4], -q[5]]


def mirror_arm(a):
    return [a[0], -a[1], -a[2], -a[3]]


def pose(shift, fwd, left, right, near):
    """Both legs with the body moved `shift` m to the left and `fwd` m forward; left/right: (lift,
    yaw) of each foot, yaw counter-clockwise; solved from the legs `near`."""
    ll = left_leg(dx=-fwd, dy=-shift, lift=left[0], yaw=left[1], start=near[0])
    rr = mirror_leg(left_leg(dx=-fwd, dy=shift, lift=right[0], yaw=-right[1], start=mirror_leg(near[1])))
    return ll, rr


def fmt(v):
    s = '%.1f' % v
    return '0' if s in ('-0.0', '0.0') else s.rstrip('0').rstrip('.')


def turn_keys(angle, gain, share, p):
    """Key placements of one replay turning `angle` degrees to the left: (comment, shift, left foot,
    right foot, cycles); a foot is (lift, yaw)."""
    s, h = p['shift'], p['lift']
    a, b = angle * gain * (1 - share), angle * gain * share
    c, lc, tc = p['cycles'], p['lift_cycles'], p['turn_cycles']
    return [
        ('weight onto the right foot', -s, (0, 0), (0, 0), c),
        ('lift the left foot', -s, (h, 0), (0, 0), lc),
        ('turn the left foot out' + (', the right toes out: the body turns left' if b else ''),
         -s, (h, a), (0, -b), tc),
        ('left foot down, turned', -s, (0, a), (0, -b), lc),
        ('weight onto the left foot', s, (0, a), (0, -b), 2 * c),
        ('lift the right foot', s, (0, a), (h, -b), lc),
        ('untwist the left hip: the body turns left', s, (0, 0), (h, 0), tc),
        ('right foot down', s, (0, 0), (0, 0), lc),
        ('weight back to the middle: the ready stand', 0, (0, 0), (0, 0), c),
    ]


def turn_poses(angle, gain, share, p):
    """The steps of one replay: each key placement reached through `sub` evenly spaced placements,
    so that the feet keep their places between the keys: (comment, legs, cycles)."""
    n = max(1, int(p['sub']))
    prev = (0, (0, 0), (0, 0))
    legs = (list(STAND_LEG), mirror_leg(STAND_LEG))
    out = []
    for comment, shift, left, right, cycles in turn_keys(angle, gain, share, p):
        for k in range(1, n + 1):
            f = k / n
            mix = lambda a, b: a + (b - a) * f
            sh = mix(prev[0], shift)
            legs = pose(sh, p['fwd'] * abs(sh) / p['shift'], (mix(prev[1][0], left[0]), mix(prev[1][1], left[1])),
                        (mix(prev[2][0], right[0]), mix(prev[2][1], right[1])), legs)
            out.append((comment if k == n else comment + ' (%d/%d)' % (k, n), legs, cycles / n))
        prev = (shift, left, right)
    return out


def load_ranges():
    ranges = {}
    for line in open(os.path.join(HERE, 'joint-ranges.tsv')):
        f = line.rstrip('\n').split('\t')
        if not line.startswith('#') and f[0] != 'effector':
            ranges[f[0]] = (float(f[3]), float(f[4]))
    return ranges


def check_ranges(name, step, ll, rr, ranges):
    for side, q in (('l', ll), ('r', rr)):
        for j, v in enumerate(q):
            lo, hi = ranges['%sle%d' % (side, j + 1)]
            if not lo <= round(v, 1) <= hi:
                raise SystemExit('%s step %d: %sle%d at %.1f lies outside %g..%g' % (name, step, side, j + 1, v, lo, hi))


def speeds(prev, cur, cycles, floor):
    return [max(abs(b - a) / cycles, floor) for a, b in zip(prev, cur)]


def mirror_comment(c):
    """A step's comment for the mirror image: left and right swapped, counter-clockwise made clockwise."""
    return c.replace('left', 'LEFT').replace('right', 'left').replace('LEFT', 'right').replace('counter-clockwise',
                                                                                               'clockwise')


def mirror_legs(legs):
    """The legs (left, right) of the mirror image."""
    return mirror_leg(legs[1]), mirror_leg(legs[0])


def step_lines(i, comment, prec, legs, leg_speeds, speed_fmt=fmt):
    """The lines of skill step i: the legs (left, right) at their speeds, the arms still in the stand."""
    (ll, rr), (sl, sr) = legs, leg_speeds
    return ['[Step%d]    # %s' % (i, comment), 'precision = true %s' % fmt(prec),
            'leftFootParallerGround = false', 'rightFootParallerGround = false',
            'leftRaise2 = false', 'rightRaise2 = false',
            'Leg::Left = ' + ' '.join(fmt(v) for v in ll), 'Leg::PLeft = ' + ' '.join(speed_fmt(v) for v in sl),
            'Leg::Right = ' + ' '.join(fmt(v) for v in rr), 'Leg::PRight = ' + ' '.join(speed_fmt(v) for v in sr),
            'Arm::Left = ' + ' '.join(fmt(v) for v in STAND_ARM), 'Arm::PLeft = 2 2 2 2',
            'Arm::Right = ' + ' '.join(fmt(v) for v in mirror_arm(STAND_ARM)), 'Arm::PRight = 2 2 2 2',
            'Head::Instance = 9999 9999', 'Head::PInstance = 9999 9999', '']


def write_turn(folder, name, angle, left, p):
    stand = (list(STAND_LEG), mirror_leg(STAND_LEG))
    parts = int(math.ceil(angle / p['split'] - 1e-9))
    gain = p['gain'] if p['gain_all'] else GAIN.get(angle, p['gain'])
    share = p['share'] if p['share'] >= 0 else SHARE.get(angle, 0.0)
    precision = p['precision'] if p['precision'] > 0 else PRECISION.get(angle, 2.0)
    steps = turn_poses(angle / parts, gain, share, p) * parts
    steps = [('ready stand', stand, None)] + steps
    if not left:
        steps = [(mirror_comment(c), mirror_legs(l), n) for c, l, n in steps]
    side = 'left' if left else 'right'
    out = ['# %s: turn on the spot by about %g degrees to the %s.' % (name, angle, side),
           '# Written by tools/tune-turn.py; the last step is the ready stand, and a repeated turn',
           '# goes on at step 2.', '', '[DefaultSet]', 'StepCount = %d' % len(steps), 'LoopStepNumber = 2', '']
    prev = stand
    ranges = load_ranges()
    for i, (comment, (ll, rr), cycles) in enumerate(steps, 1):
        check_ranges(name, i, ll, rr, ranges)
        if cycles is None:
            sl, sr, prec = list(STAND_SPEED), list(STAND_SPEED), 3.0
        else:
            sl = speeds(prev[0], ll, cycles, p['floor'])
            sr = speeds(prev[1], rr, cycles, p['floor'])
            prec = precision
        out += step_lines(i, comment, prec, (ll, rr), (sl, sr))
        prev = (ll, rr)
    with open(os.path.join(folder, name + '.conf'), 'w') as f:
        f.write('\n'.join(out))


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument('--out', default=os.path.join(ROOT, 'Data', 'SkillData'))
    ap.add_argument('--set', action='append', default=[], metavar='NAME=VALUE')
    ap.add_argument('--only', help='write this skill alone')
    a = ap.parse_args()
    p = dict(PARAMS)
    for kv in a.set:
        k, v = kv.split('=', 1)
        if k == 'stand':
            STAND_LEG[:] = [float(x) for x in v.split(',')]
        elif k in p:
            p[k] = float(v)
        else:
            ap.error('unknown parameter ' + k)
    for n in (5, 10, 15, 25, 30, 40):
        for left in (True, False):
            name = ('TurnLeft' if left else 'TurnRight') + str(n)
            if a.only in (None, name):
                write_turn(a.out, name, n, left, p)


if __name__ == '__main__':
    main()
