"""Sounds of the game's shared players and scenes (sound/): button chimes, kitchen effects, praise and
scene voice lines, and the two music loops. Effects are small sox recipes; music is composed here
from a chord progression so each loop is one template with its own key, tempo and timbre."""
import random

# ---- effect recipes: each gets a Sox helper and returns the wav it made -----------------------


def chime(sx, notes, step=0.09, tail=0.5, wave="pluck"):
    seq = [(n, step) for n in notes[:-1]] + [(notes[-1], tail)]
    a = sx.notes(seq, wave=wave, gain=-3)
    b = sx.notes(seq, wave="sine", gain=-12)
    return sx.mix(a, b, effects=("reverb", 25))


def sweep(sx, f0, f1, length, wave="sine", effects=()):
    return sx.synth(wave, f"{f0}-{f1}", length=length, effects=("fade", "q", 0.01, length, length * 0.5) + tuple(effects))


def noise(sx, length, color="whitenoise", effects=()):
    return sx.synth(color, length=length, effects=tuple(effects))


def click(sx, freq=1400):
    return sx.synth("sine", freq, length=0.05, effects=("fade", "q", 0.002, 0.05, 0.04))


def pop(sx):
    return sweep(sx, 300, 900, 0.12)


def whoosh(sx):
    n = noise(sx, 0.45, "pinknoise", effects=("sinc", "300-2500", "fade", "q", 0.15, 0.45, 0.25, "gain", -6))
    t = sweep(sx, 700, 250, 0.4, effects=("gain", -14))
    return sx.mix(n, t)


def shutter(sx):
    a = noise(sx, 0.03, effects=("highpass", 2000, "fade", "q", 0.001, 0.03, 0.02))
    gap = sx.silence(0.06)
    b = noise(sx, 0.05, effects=("bandpass", 1800, 800, "fade", "q", 0.001, 0.05, 0.04))
    return sx.concat(a, gap, b, effects=("reverb", 10))


def loop_noise(sx, length, color, band, trem, depth, extra=()):
    """A loopable texture: filtered noise with a wobble, faded a little at both ends."""
    return noise(sx, length, color, effects=("sinc", band, "tremolo", trem, depth) + tuple(extra) +
                 ("fade", "q", 0.05, length, 0.05))


def sizzle(sx, length=3.0, low="2500", crackles=40, seed=1):
    base = noise(sx, length, "whitenoise", effects=("highpass", low, "tremolo", 23, 40, "gain", -10))
    rnd = random.Random(seed)
    parts = []
    for _ in range(crackles):
        parts.append(sx.silence(round(rnd.uniform(0.02, 0.12), 3)))
        parts.append(noise(sx, 0.012, effects=("highpass", 1500, "gain", rnd.uniform(-8, 0))))
    pops = sx.concat(*parts, effects=("trim", 0, length))
    return sx.mix(base, pops)


def drink(sx):
    return loop_noise(sx, 1.6, "brownnoise", "200-1200", 7, 70, extra=("gain", -2))


def hum(sx):
    a = sx.synth("sine", 110, length=2.0, effects=("gain", -6))
    b = noise(sx, 2.0, "brownnoise", effects=("lowpass", 300, "gain", -10))
    return sx.mix(a, b, effects=("tremolo", 3, 20))


def stir(sx):
    return loop_noise(sx, 2.0, "pinknoise", "400-2500", 2, 85)


def roll(sx):
    return loop_noise(sx, 2.4, "brownnoise", "80-700", 1.25, 80)


def pour(sx):
    return noise(sx, 1.6, "pinknoise", effects=("bandpass", 1400, 900, "tremolo", 19, 45,
                                                "fade", "q", 0.1, 1.6, 0.4))


def powder(sx):
    return noise(sx, 1.0, "whitenoise", effects=("highpass", 4000, "gain", -6, "fade", "q", 0.25, 1.0, 0.4))


def buzz(sx):
    a = sx.synth("square", 180, length=0.45, effects=("gain", -12))
    b = sx.synth("square", 172, length=0.45, effects=("gain", -12))
    return sx.mix(a, b, effects=("lowpass", 1500, "fade", "q", 0.01, 0.45, 0.1))


def crunch(sx, bites=3):
    parts = []
    for i in range(bites):
        parts.append(noise(sx, 0.08, "brownnoise", effects=("bandpass", 900, 600, "fade", "q", 0.005, 0.08, 0.06)))
        parts.append(sx.silence(0.12))
    return sx.concat(*parts)


def egg(sx):
    crack = noise(sx, 0.05, effects=("bandpass", 2500, 1500, "fade", "q", 0.001, 0.05, 0.04))
    plop = sweep(sx, 500, 150, 0.18)
    return sx.concat(crack, sx.silence(0.05), plop)


def chop(sx):
    thump = sx.synth("sine", 90, length=0.12, effects=("fade", "q", 0.002, 0.12, 0.1))
    hit = noise(sx, 0.05, effects=("bandpass", 3000, 2000, "fade", "q", 0.001, 0.05, 0.04))
    return sx.mix(thump, hit)


def creak(sx):
    c = sx.synth("sawtooth", "180-320", length=0.6, effects=("lowpass", 1200, "tremolo", 30, 50, "gain", -10,
                                                              "fade", "q", 0.05, 0.6, 0.2))
    return sx.concat(c, chop(sx))


def thud(sx):
    body = noise(sx, 0.2, "brownnoise", effects=("lowpass", 400, "fade", "q", 0.002, 0.2, 0.18))
    tone = sx.synth("sine", 70, length=0.2, effects=("fade", "q", 0.002, 0.2, 0.18))
    return sx.mix(body, tone, effects=("reverb", 20))


def boing(sx):
    return sx.concat(sweep(sx, 900, 300, 0.15), sweep(sx, 300, 900, 0.2))


def fanfare(sx):
    seq = [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.22), (None, 0.05), ("G5", 0.12), ("C6", 0.6)]
    a = sx.notes(seq, wave="pluck", gain=-3)
    b = sx.notes(seq, wave="square", gain=-20, effects=("lowpass", 2500))
    return sx.mix(a, b, effects=("reverb", 30))


def cheer_up(sx):
    seq = [("C6", 0.07), ("E6", 0.07), ("G6", 0.07), ("C7", 0.07), ("E7", 0.4)]
    a = sx.notes(seq, wave="pluck", gain=-4)
    b = sx.notes(seq, wave="sine", gain=-10, effects=("tremolo", 9, 40))
    return sx.mix(a, b, effects=("reverb", 50))


def cheer_star(sx):
    """A bright rising run with a twinkle on top: the food is eaten up."""
    seq = [("G5", 0.08), ("C6", 0.08), ("E6", 0.08), ("G6", 0.08), ("C7", 0.55)]
    a = sx.notes(seq, wave="pluck", gain=-3)
    b = sx.notes(seq, wave="sine", gain=-12)
    sparkle = sx.concat(sx.silence(0.32), sweep(sx, 2600, 4200, 0.35, effects=("tremolo", 18, 60, "gain", -14)))
    return sx.mix(a, b, sparkle, effects=("reverb", 40))


# ---- music -------------------------------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def _name(midi):
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return f"{names[midi % 12]}{midi // 12 - 1}"


def _midi(n):
    return NOTE[n[0]] + 12 * (int(n[-1]) + 1) + (1 if "#" in n else 0)


def music(sx, key, bpm, progression, lead="pluck", seed=1, bars=8):
    """A gentle loop: soft chord pad, bass on beats 1 and 3, a melody on chord and pentatonic tones."""
    beat = 60.0 / bpm
    root = _midi(key + "4")
    rnd = random.Random(seed)
    scale = [0, 2, 4, 7, 9]
    mel, bass, pad = [], [], [[], [], []]
    prev = root + 12
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        tones = [root + chord + i for i in (0, 4 if chord in (0, 5, 7) else 3, 7)]
        bass += [(_name(tones[0] - 24), beat * 2), (_name(tones[0] - 17), beat * 2)]
        for i in range(3):
            pad[i].append((_name(tones[i]), beat * 4))
        t = 0.0
        while t < 4 - 1e-6:
            dur = rnd.choice([0.5, 0.5, 1.0, 1.0, 1.5]) if t < 3 else 4 - t
            dur = min(dur, 4 - t)
            if rnd.random() < 0.12 and t > 0:
                mel.append((None, beat * dur))
            else:
                cands = [root + 12 + s for s in scale] + [x + 12 for x in tones]
                cands.sort(key=lambda m: abs(m - prev) + rnd.random() * 4)
                prev = cands[0] if t > 0 else tones[0] + 12
                mel.append((_name(prev), beat * dur))
            t += dur
    m = sx.notes(mel, wave=lead, gain=-4)
    b = sx.notes(bass, wave="triangle", gain=-9)
    p = [sx.notes(v, wave="sine", gain=-17, effects=("tremolo", 4, 20)) for v in pad]
    return sx.mix(m, b, *p, effects=("reverb", 40, "gain", -2))


# ---- the table -------------------------------------------------------------------------------

VOICES = {
    "sound/vo_burned.mp3": "Oh no! It's burned!",
    "sound/vo_nice_work.mp3": "Nice work!",
    "sound/vo_well_done.mp3": "Well done!",
    "sound/vo_done.mp3": "Done!",
    "sound/vo_start_page0.mp3": "Welcome to the Tovanu kitchen!",
    "sound/vo_start_page1.mp3": "Tap the big green button, and let's cook!",
    "sound/vo_choose_page0.mp3": "What shall we cook today?",
    "sound/vo_choose_page1.mp3": "Tap a food cart!",
    "sound/vo_choose_hotdog.mp3": "Hot dog!",
    "sound/vo_choose_nachos.mp3": "Nachos!",
    "sound/vo_choose_pizza.mp3": "Pizza!",
    "sound/vo_choose_burger.mp3": "Burger!",
    "sound/vo_choose_fries.mp3": "French fries!",
    "sound/vo_bake_temprature.mp3": "Set the temperature! Turn the heat dial to the red mark.",
    "sound/vo_bake_temprature_pizza.mp3": "Set the temperature to two hundred and fifty!",
    "sound/vo_bake_8minuts.mp3": "Now turn the timer to eight minutes!",
}

EFFECTS = {
    "sound/basic/next.mp3": (chime, {"notes": ["E5", "A5"]}),
    "sound/basic/previous.mp3": (chime, {"notes": ["A5", "E5"]}),
    "sound/basic/reset.mp3": (boing, {}),
    "sound/basic/start.mp3": (fanfare, {}),
    "sound/basic/select.mp3": (chime, {"notes": ["G5"], "tail": 0.18}),
    "sound/basic/delete.mp3": (sweep, {"f0": 700, "f1": 180, "length": 0.25}),
    "sound/basic/add.mp3": (sweep, {"f0": 250, "f1": 900, "length": 0.2}),
    "sound/basic/camera.mp3": (shutter, {}),
    "sound/basic/drink.mp3": (drink, {}),
    "sound/soda2.mp3": (hum, {}),
    "sound/fry.mp3": (sizzle, {"seed": 1}),
    "sound/grill.mp3": (sizzle, {"low": "1200", "crackles": 55, "seed": 2}),
    "sound/stir.mp3": (stir, {}),
    "sound/roll_dough.mp3": (roll, {}),
    "sound/add_water.mp3": (pour, {}),
    "sound/add_powder.mp3": (powder, {}),
    "sound/button.mp3": (click, {}),
    "sound/puzzle_wrong.mp3": (buzz, {}),
    "sound/puzzle_right.mp3": (chime, {"notes": ["C6", "E6"], "tail": 0.6}),
    "sound/baby_eat.mp3": (crunch, {}),
    "sound/basic/eat.mp3": (crunch, {"bites": 2}),
    "sound/cheer_star.mp3": (cheer_star, {}),
    "sound/add_egg.mp3": (egg, {}),
    "sound/corndogOK.mp3": (chime, {"notes": ["G5", "C6"], "step": 0.14, "tail": 0.7}),
    "sound/cut.mp3": (chop, {}),
    "sound/done.mp3": (chime, {"notes": ["C6", "E6", "G6", "C7"], "step": 0.1, "tail": 0.8}),
    "sound/magic.mp3": (cheer_up, {}),
    "sound/popup_dismiss.mp3": (whoosh, {}),
    "sound/popup_show.mp3": (pop, {}),
    "sound/fridge_on.mp3": (creak, {}),
    "sound/fridge_off.mp3": (thud, {}),
    "sound/bgm1.mp3": (music, {"key": "C", "bpm": 100, "progression": [0, 9, 5, 7], "seed": 3}),
    "sound/bgm_make.mp3": (music, {"key": "G", "bpm": 116, "progression": [0, 5, 9, 7], "lead": "pluck",
                                   "seed": 8}),
}


def register(pack):
    for path, line in VOICES.items():
        pack.voice(path, line)
    for path, (fn, params) in EFFECTS.items():
        pack.sound(path, fn, **params)
