#!/usr/bin/env python3
"""Writes the key-frame skill files of Data/SkillData/ from poses built with a simple leg model.

usage: tools/skill-poses.py [joint-ranges.tsv] [output folder]
(defaults: tools/joint-ranges.tsv and Data/SkillData/, relative to the repository root)

Every pose keeps the soles flat; a foot's place is given in metres relative to its hip and turned
into joint angles (ankle pitch = -(hip pitch + knee), ankle roll = -hip roll for a foot that points
forward; a turned foot is solved with the whole leg's kinematics). Speeds are chosen
so that the joints of a step arrive together. Every target is checked against the joint ranges.
"""
import math, os, sys

L1, L2 = 0.100, 0.1029      # thigh, shank (m)
W = 0.055                   # half hip width (m)
H = None                    # hip height over the ground in the ready pose (set below)

RANGES = {}
def load_ranges(path):
    for line in open(path):
        if line.startswith('#') or line.startswith('effector'):
            continue
        f = line.rstrip('\n').split('\t')
        RANGES[f[0]] = (float(f[3]), float(f[4]))

def sagittal_ik(x, z):
    """foot at (x forward, z down) from the hip pitch joint -> (hip pitch, knee, ankle pitch) with a flat foot."""
    d = math.hypot(x, z)
    c = (d * d - L1 * L1 - L2 * L2) / (2 * L1 * L2)
    c = max(-1.0, min(1.0, c))
    k = -math.acos(c)
    phi = math.atan2(x, z)
    h = phi - math.atan2(L2 * math.sin(k), L1 + L2 * math.cos(k))
    hd, kd = math.degrees(h), math.degrees(k)
    return hd, kd, -(hd + kd)

def yaw_pitch_for(turn):
    """Hip yaw-pitch angle (deg, negative) that turns a hanging straight leg's foot in by `turn` degrees
    of yaw. The joint axis lies at 45 degrees between the vertical and the lateral axis: a rotation t
    gives the foot a yaw of atan(tan(t) / sqrt 2), swings the leg forward and slightly inward."""
    return -math.degrees(math.atan(math.sqrt(2) * math.tan(math.radians(turn))))

# Forward kinematics of the left leg in the torso frame (x forward, y left, z up) from the hip:
# hip yaw-pitch about (0, 1, 1)/sqrt 2 (negative turns the toes in, to the right), hip roll about x
# (positive moves the foot left), hip pitch, knee and ankle pitch about -y, ankle roll about x.
def _rot(axis, deg):
    n = math.sqrt(sum(a * a for a in axis))
    x, y, z = (a / n for a in axis)
    t = math.radians(deg)
    c, s, v = math.cos(t), math.sin(t), 1 - math.cos(t)
    return [[v * x * x + c, v * x * y - s * z, v * x * z + s * y],
            [v * x * y + s * z, v * y * y + c, v * y * z - s * x],
            [v * x * z - s * y, v * y * z + s * x, v * z * z + c]]

def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

def _app(a, v):
    return [sum(a[i][k] * v[k] for k in range(3)) for i in range(3)]

def left_foot(q):
    """(ankle position relative to the hip, sole rotation) of the left leg for joint angles q (deg)."""
    hip = _mul(_mul(_rot((0, 1, 1), q[0]), _rot((1, 0, 0), q[1])), _rot((0, -1, 0), q[2]))
    knee = _app(hip, [0, 0, -L1])
    shank = _mul(hip, _rot((0, -1, 0), q[3]))
    ankle = [k + a for k, a in zip(knee, _app(shank, [0, 0, -L2]))]
    sole = _mul(_mul(shank, _rot((0, -1, 0), q[4])), _rot((1, 0, 0), q[5]))
    return ankle, sole

def _residual(q, ankle, sole):
    a, r = left_foot(q)
    # position error in tenths of metres; orientation error as half the sum of the axis cross products
    e = [(a[i] - ankle[i]) * 10 for i in range(3)]
    w = [0.0, 0.0, 0.0]
    for j in range(3):
        u = [r[i][j] for i in range(3)]
        d = [sole[i][j] for i in range(3)]
        w[0] += (u[1] * d[2] - u[2] * d[1]) / 2
        w[1] += (u[2] * d[0] - u[0] * d[2]) / 2
        w[2] += (u[0] * d[1] - u[1] * d[0]) / 2
    return e + w

def _solve(m, b):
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

def turned_leg(q, ankle, yaw):
    """Joint angles near q that put the left ankle at `ankle` (m, from the hip) with a flat sole
    whose toes point `yaw` degrees counter-clockwise of the torso's forward axis (Newton's method)."""
    sole = _rot((0, 0, 1), yaw)
    q = list(q)
    for _ in range(100):
        e = _residual(q, ankle, sole)
        if max(abs(v) for v in e) < 1e-12:
            return q
        jac = [[0.0] * 6 for _ in range(6)]
        for j in range(6):
            dq = list(q)
            dq[j] += 1e-6
            ej = _residual(dq, ankle, sole)
            for i in range(6):
                jac[i][j] = (ej[i] - e[i]) / 1e-6
        step = _solve(jac, [-v for v in e])
        q = [a + b for a, b in zip(q, step)]
    sys.exit('no leg pose for the ankle at %s turned %s degrees' % (ankle, yaw))

def leg(x=0.0, lift=0.0, lat=0.0, turn=0.0, height=None):
    """Left leg. x: foot forward of hip; lift: foot raised; lat: foot left of hip (m);
    turn: the foot's yaw (deg, counter-clockwise; negative turns the toes in), set with the hip
    yaw-pitch joint and the other joints solved so that the ankle keeps its place; the sole stays flat."""
    hh = (H if height is None else height) - lift
    roll = math.degrees(math.atan2(lat, hh))
    zs = hh / math.cos(math.radians(roll))
    hp, kn, an = sagittal_ik(x, zs)
    q = [0.0, roll, hp, kn, an, -roll]
    if turn == 0:
        return q
    q[0] = yaw_pitch_for(-turn)
    return turned_leg(q, [x, lat, -hh], turn)

ARM_L = [-90.0, 8.0, 0.0, -15.0]
def arms(swing=0.0, left=None, right=None):
    l = list(left) if left else [ARM_L[0] + swing] + ARM_L[1:]
    r = list(right) if right else mirror_arm([ARM_L[0] - swing] + ARM_L[1:])
    return l, r

def mirror_arm(a):
    return [a[0], -a[1], -a[2], -a[3]]

def mirror_leg(l):
    return [l[0], -l[1], l[2], l[3], l[4], -l[5]]

class Pose:
    def __init__(self, ll, rl, la, ra, cycles=15, prec=1.5, fast=None, note=''):
        self.ll, self.rl, self.la, self.ra = ll, rl, la, ra
        self.cycles, self.prec, self.note = cycles, prec, note
        self.fast = fast
    def mirrored(self):
        return Pose(mirror_leg(self.rl), mirror_leg(self.ll), mirror_arm(self.ra), mirror_arm(self.la),
                    self.cycles, self.prec, self.fast, self.note.replace('left', 'LEFT').replace('right', 'left').replace('LEFT', 'right'))

def fmt(v):
    v = round(v, 1)
    if v == 0:
        v = 0.0
    s = ('%.1f' % v)
    if s.endswith('.0'):
        s = s[:-2]
    return s

def speeds(prev, cur, cycles, fast, floor):
    out = []
    for p, c in zip(prev, cur):
        v = abs(c - p) / cycles
        if fast is not None:
            v = fast
        v = max(floor, min(6.5, v))
        out.append(round(v, 1))
    return out

def names(prefix, n):
    return [prefix + str(i + 1) for i in range(n)]

def check_ranges(pose, where):
    for side, vals, pre, kind in ((pose, pose.ll, 'l', 'le'), (pose, pose.rl, 'r', 'le'), (pose, pose.la, 'l', 'ae'), (pose, pose.ra, 'r', 'ae')):
        for i, v in enumerate(vals):
            eff = pre + kind + str(i + 1)
            lo, hi = RANGES[eff]
            rv = round(v, 1)
            if not (lo <= rv <= hi):
                sys.exit('%s: %s = %s outside [%s, %s]' % (where, eff, rv, lo, hi))

def write_skill(folder, name, comment, poses, loop, start):
    lines = []
    for c in comment.strip('\n').split('\n'):
        lines.append('# ' + c if c else '#')
    lines.append('')
    lines.append('[DefaultSet]')
    lines.append('StepCount = %d' % len(poses))
    lines.append('LoopStepNumber = %d' % loop)
    prev = start
    for i, p in enumerate(poses):
        check_ranges(p, '%s step %d' % (name, i + 1))
        lines.append('')
        lines.append('[Step%d]' % (i + 1) + ('    # ' + p.note if p.note else ''))
        lines.append('precision = ' + ('true %s' % fmt(p.prec) if p.prec else 'false'))
        lines.append('leftFootParallerGround = false')
        lines.append('rightFootParallerGround = false')
        lines.append('leftRaise2 = false')
        lines.append('rightRaise2 = false')
        for key, pkey, cur, old in (('Leg::Left', 'Leg::PLeft', p.ll, prev.ll), ('Leg::Right', 'Leg::PRight', p.rl, prev.rl),
                                    ('Arm::Left', 'Arm::PLeft', p.la, prev.la), ('Arm::Right', 'Arm::PRight', p.ra, prev.ra)):
            lines.append('%s = %s' % (key, ' '.join(fmt(v) for v in cur)))
            lines.append('%s = %s' % (pkey, ' '.join(fmt(v) for v in speeds(old, cur, p.cycles, p.fast, 2.0 if i == 0 or name == 'Stop' else 1.0))))
        lines.append('Head::Instance = 9999 9999')
        lines.append('Head::PInstance = 9999 9999')
        prev = p
    with open(os.path.join(folder, name + '.conf'), 'w') as f:
        f.write('\n'.join(lines) + '\n')

def main():
    global H
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    load_ranges(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'tools', 'joint-ranges.tsv'))
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, 'Data', 'SkillData')
    # the ready pose: hip pitch 25, knee -50, flat feet
    H = L1 * math.cos(math.radians(25)) + L2 * math.cos(math.radians(25))
    la, ra = arms()
    READY = Pose(leg(), leg(), la, ra, cycles=20, prec=1.0, note='ready stand')
    ZERO = Pose([0] * 6, [0] * 6, [0] * 4, [0] * 4)

    SHIFT = 0.035   # lateral shift of the hips over the supporting foot (m)
    LIFT = 0.02     # swing foot clearance (m)

    def stand(bl=0.0, xl=0.0, xr=0.0, liftl=0.0, liftr=0.0, fl=0.0, fr=0.0, swing=0.0, yl=0.0, yr=0.0, **kw):
        """bl: hips moved left (m); fl/fr: foot moved left of its neutral place (m); yl/yr: foot yaw (deg)."""
        if yr:
            sys.exit('a turned right foot comes from mirroring a turned left one')
        la, ra = arms(swing)
        return Pose(leg(xl, liftl, fl - bl, yl), leg(xr, liftr, fr - bl), la, ra, **kw)

    # ---- walks: alternating steps, a loop of two steps
    def walk(step, cyc):
        s = step / 2
        return [
            READY,
            stand(bl=-SHIFT, cycles=cyc, note='weight onto the right foot'),
            stand(bl=-SHIFT, liftl=LIFT, cycles=cyc, note='lift the left foot'),
            stand(bl=-SHIFT, xl=s, xr=-s, liftl=LIFT, swing=6, cycles=cyc, note='left foot forward'),
            stand(bl=-SHIFT, xl=s, xr=-s, swing=6, cycles=cyc, note='left foot down'),
            stand(bl=SHIFT, xl=s, xr=-s, swing=6, cycles=cyc, note='weight onto the left foot'),
            stand(bl=SHIFT, xl=s, xr=-s, liftr=LIFT, swing=6, cycles=cyc, note='lift the right foot'),
            stand(bl=SHIFT, xl=-s, xr=s, liftr=LIFT, swing=-6, cycles=cyc, note='right foot forward'),
            stand(bl=SHIFT, xl=-s, xr=s, swing=-6, cycles=cyc, note='right foot down'),
            stand(bl=-SHIFT, xl=-s, xr=s, swing=-6, cycles=cyc, note='weight onto the right foot'),
            stand(bl=-SHIFT, xl=-s, xr=s, liftl=LIFT, swing=-6, cycles=cyc, note='lift the left foot'),
            stand(bl=-SHIFT, xl=s, xr=-s, liftl=LIFT, swing=6, cycles=cyc, note='left foot forward'),
            stand(bl=-SHIFT, xl=s, xr=-s, swing=6, cycles=cyc, note='left foot down'),
        ]
    write_skill(folder, 'Walk', '''Walk: forward walk of alternating steps of about 5 cm.
Step 1 bends into the ready stand, steps 2 to 5 put the left foot forward; from step 6 on
the robot shifts its weight and steps with the right foot, then the left foot, and the replay
continues at step 6 after step 13, so a running walk repeats one right and one left step.''',
                walk(0.05, 8), 6, ZERO)
    write_skill(folder, 'ShortWalk', '''ShortWalk: slow forward walk of alternating steps of about 2 cm, for the last metre to a target.
Same pattern as Walk: steps 1 to 5 start with the left foot, steps 6 to 13 repeat one right
and one left step; the replay continues at step 6 after step 13.''',
                walk(0.02, 10), 6, ZERO)

    # ---- side steps
    def side_left(d, cyc):
        return [
            READY,
            stand(bl=-SHIFT, cycles=cyc, note='weight onto the right foot'),
            stand(bl=-SHIFT, liftl=LIFT, cycles=cyc, note='lift the left foot'),
            stand(bl=-SHIFT, liftl=LIFT, fl=d, cycles=cyc, note='left foot out to the left'),
            stand(bl=-SHIFT, fl=d, cycles=cyc, note='left foot down'),
            stand(bl=d + SHIFT, fl=d, cycles=cyc, note='weight onto the left foot'),
            stand(bl=d + SHIFT, fl=d, liftr=LIFT, cycles=cyc, note='lift the right foot'),
            stand(bl=d + SHIFT, fl=d, fr=d, liftr=LIFT, cycles=cyc, note='right foot in to the left'),
            stand(bl=d + SHIFT, fl=d, fr=d, cycles=cyc, note='right foot down'),
            stand(bl=d, fl=d, fr=d, cycles=cyc, note='weight back to the middle: the ready stand'),
        ]
    sl = side_left(0.04, 8)
    write_skill(folder, 'LeftSideWalk', '''LeftSideWalk: one side step of about 4 cm to the robot's left.
The left foot steps out, the weight moves onto it and the right foot follows; the last step is
the ready stand again, and the replay continues at step 2 for the next side step.''', sl, 2, ZERO)
    sr = [p if i == 0 else p.mirrored() for i, p in enumerate(sl)]
    write_skill(folder, 'RightSideWalk', '''RightSideWalk: one side step of about 4 cm to the robot's right.
The right foot steps out, the weight moves onto it and the left foot follows; the last step is
the ready stand again, and the replay continues at step 2 for the next side step.''', sr, 2, ZERO)

    # ---- turns on the spot with the hip yaw-pitch joint, which can only turn a foot in
    def turn_right(angle, cyc):
        y = -angle   # the left foot's toes turned in, to the right
        return [
            READY,
            stand(bl=-SHIFT, cycles=cyc, note='weight onto the right foot'),
            stand(bl=-SHIFT, liftl=LIFT, cycles=cyc, note='lift the left foot'),
            stand(bl=-SHIFT, liftl=LIFT, yl=y, cycles=cyc, note='turn the left foot in'),
            stand(bl=-SHIFT, yl=y, cycles=cyc, note='left foot down, turned'),
            stand(bl=SHIFT, yl=y, cycles=cyc, note='weight onto the left foot'),
            stand(bl=SHIFT, yl=y, liftr=LIFT, cycles=cyc, note='lift the right foot'),
            stand(bl=SHIFT, liftr=LIFT, cycles=cyc, note='straighten the left hip: the body turns right'),
            stand(bl=SHIFT, cycles=cyc, note='right foot down'),
            stand(cycles=cyc, note='weight back to the middle: the ready stand'),
        ]
    for a in (40, 30, 25, 15, 10, 5):
        cyc = 8 + a // 5
        tr = turn_right(a, cyc)
        write_skill(folder, 'TurnRight%d' % a, '''TurnRight%d: turn on the spot by about %d degrees to the right.
The left foot is lifted, turned in (toes to the right) by the left hip yaw-pitch joint and put
down; the weight moves onto it, the right foot is lifted and the left hip straightens, which turns
the body over the left foot. The last step is the ready stand; the replay continues at step 2
for a further turn.''' % (a, a), tr, 2, READY)
        tl = [p if i == 0 else p.mirrored() for i, p in enumerate(tr)]
        write_skill(folder, 'TurnLeft%d' % a, '''TurnLeft%d: turn on the spot by about %d degrees to the left.
The right foot is lifted, turned in (toes to the left) by the right hip yaw-pitch joint and put
down; the weight moves onto it, the left foot is lifted and the right hip straightens, which turns
the body over the right foot. The last step is the ready stand; the replay continues at step 2
for a further turn.''' % (a, a), tl, 2, READY)

    # ---- left kick
    kick = [
        READY,
        stand(bl=-0.045, cycles=12, note='weight well onto the right foot'),
        stand(bl=-0.045, liftl=0.025, xl=-0.04, swing=-10, cycles=12, note='lift the left foot and draw it back'),
        stand(bl=-0.045, liftl=0.035, xl=0.08, swing=15, cycles=3, prec=3.0, fast=6.5, note='swing the left foot through the ball'),
        stand(bl=-0.045, liftl=0.025, cycles=12, note='bring the left foot back under the hip'),
        stand(bl=-0.045, cycles=10, note='left foot down'),
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=12, prec=1.0, note='weight back to the middle: the ready stand'),
    ]
    write_skill(folder, 'LeftKick', '''LeftKick: kick with the left foot from the ready stand.
The weight moves onto the right foot, the left foot is drawn back and swung forward fast
through the ball, then brought back and put down; the last step is the ready stand.''', kick, 7, READY)

    # ---- stand-ups
    ARMS_DOWN_L, ARMS_DOWN_R = ARM_L, mirror_arm(ARM_L)
    def p(ll, la, cycles=15, prec=5.0, note=''):
        return Pose(list(ll), mirror_leg(ll), list(la), mirror_arm(la), cycles=cycles, prec=prec, note=note)
    sq = sagittal_ik(0.0, 0.105)   # deep squat, feet under the hips
    mid = sagittal_ik(0.0, 0.15)
    front = [
        p([0, 0, 0, 0, 0, 0], [0, 30, 0, -5], cycles=15, note='legs straight, arms forward under the shoulders'),
        p([0, 0, 0, 0, 0, 0], [0, 30, 0, -60], cycles=10, note='bend the elbows: the chest comes down'),
        p([0, 0, 0, 0, 0, 0], [0, 30, 0, -5], cycles=6, note='straighten the arms: push the chest up'),
        p([0, 0, 95, -125, 30, 0], [0, 30, 0, -5], cycles=15, note='pull the knees under the body'),
        p([0, 0, 95, -125, 30, 0], [60, 20, 0, -5], cycles=15, note='push back with the arms onto the feet'),
        p([0, 0, sq[0], sq[1], sq[2], 0], [0, 20, 0, -10], cycles=15, note='squat over the feet, arms forward'),
        p([0, 0, mid[0], mid[1], mid[2], 0], [-60, 10, 0, -15], cycles=20, prec=2.0, note='rise half way'),
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=20, prec=1.0, note='the ready stand'),
    ]
    write_skill(folder, 'FrontStandUp', '''FrontStandUp: stand up from lying on the front (face down).
The arms reach forward under the shoulders and push the chest up, the knees are pulled under
the body, the arms push the body back onto the feet into a squat, and the robot rises into the
ready stand. Steps with ground contact accept 5 degrees of error.''', front, 8, ZERO)
    back = [
        p([0, 0, 0, 0, 0, 0], [-90, 10, 0, -5], cycles=15, note='legs straight, arms along the body'),
        p([0, 0, 0, 0, 0, 0], [-120, 30, 0, -5], cycles=15, note='arms down behind the back'),
        p([0, 0, 80, -130, 50, 0], [-120, 30, 0, -5], cycles=15, note='feet drawn to the hips, soles on the ground'),
        p([0, 0, 80, -130, 50, 0], [-120, 30, 0, -60], cycles=10, note='bend the elbows under the shoulders'),
        p([0, 0, 80, -130, 50, 0], [-120, 30, 0, -5], cycles=5, note='straighten the arms: push up to sitting'),
        p([0, 0, 100, -130, 30, 0], [0, 20, 0, -10], cycles=12, note='throw the arms forward: roll over the feet'),
        p([0, 0, sq[0], sq[1], sq[2], 0], [0, 20, 0, -10], cycles=15, note='squat over the feet'),
        p([0, 0, mid[0], mid[1], mid[2], 0], [-60, 10, 0, -15], cycles=20, prec=2.0, note='rise half way'),
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=20, prec=1.0, note='the ready stand'),
    ]
    write_skill(folder, 'BackStandUp', '''BackStandUp: stand up from lying on the back (face up).
The arms go down behind the back, the feet are drawn to the hips, the arms push the body up to
sitting, a forward throw of the arms rolls the body over the feet into a squat, and the robot
rises into the ready stand. Steps with ground contact accept 5 degrees of error.''', back, 9, ZERO)

    # ---- opening motion and stop
    style = [
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=25, prec=1.0, note='bend into the ready stand'),
        Pose(READY.ll, READY.rl, [-160 + 70, 60, 0, -5], mirror_arm([-90, 60, 0, -5]), cycles=15, prec=2.0, note='arms out to the sides'),
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=15, prec=1.0, note='arms down: the ready stand'),
    ]
    write_skill(folder, 'Style', '''Style: opening motion at the start of play.
The robot bends from the upright pose into the ready stand, spreads its arms out to the sides
and lowers them again; it ends in the ready stand.''', style, 3, ZERO)
    stop = [
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=15, prec=2.0, note='both feet down, back towards the ready stand'),
        Pose(READY.ll, READY.rl, READY.la, READY.ra, cycles=5, prec=0.5, note='settle in the ready stand'),
    ]
    write_skill(folder, 'Stop', '''Stop: end any motion in the stable ready stand.
Step 1 brings both feet down and every joint near the ready stand, step 2 settles it within
half a degree. The replay stays on step 2, so a robot that stands reports Stop finished
in every request.''', stop, 2, READY)

main()
