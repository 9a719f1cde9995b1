"""Sounds: voice lines spoken by festival (espeak-ng where it is missing), effects and music synthesised with sox, all encoded
to MP3 with lame. A sound builder gets a Sox helper and returns the wav it made."""
import os
import shutil
import subprocess

RATE = 44100

# The voice of every line (Debian's festival and festvox-us-slt-hts); espeak-ng's bright female
# variant, a little slower and higher than its default, where festival is missing.
FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"
FESTIVAL_VOICE_DIR = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts"
VOICE = {"voice": "en-us+f3", "speed": 135, "pitch": 62}


def _run(cmd):
    # -R: sox seeds its noise and dither with a fixed number, so the pack is byte-reproducible.
    if cmd[0] == "sox":
        cmd = ["sox", "-R"] + cmd[1:]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} failed:\n{r.stderr.strip()}")
    return r


class Sox:
    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def file(self, name=None):
        self.n += 1
        return os.path.join(self.tmp, name or f"s{self.n}.wav")

    def synth(self, *args, length=None, out=None, effects=()):
        """sox -n OUT synth ARGS... EFFECTS...; returns OUT (mono, 44.1 kHz)."""
        out = out or self.file()
        cmd = ["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out, "synth"]
        if length is not None:
            cmd.append(str(length))
        _run(cmd + [str(a) for a in args] + [str(e) for e in effects])
        return out

    def fx(self, src, *effects, out=None):
        out = out or self.file()
        _run(["sox", src, "-r", str(RATE), "-c", "1", "-b", "16", out] + [str(e) for e in effects])
        return out

    def mix(self, *srcs, out=None, effects=()):
        out = out or self.file()
        if len(srcs) == 1:
            return self.fx(srcs[0], *effects, out=out)
        _run(["sox", "-m"] + list(srcs) + [out] + [str(e) for e in effects])
        return out

    def concat(self, *srcs, out=None, effects=()):
        out = out or self.file()
        _run(["sox"] + list(srcs) + [out] + [str(e) for e in effects])
        return out

    def silence(self, seconds):
        return self.synth("sine", 0, length=seconds, effects=("vol", 0))

    def notes(self, seq, wave="pluck", gain=-6, effects=()):
        """A melody: seq of (note or None for a rest, seconds); one sox call with chained synths."""
        out = self.file()
        cmd = ["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out]
        first = True
        for note, dur in seq:
            if not first:
                cmd.append(":")
            first = False
            if note is None:
                cmd += ["synth", str(dur), "sine", "0", "vol", "0"]
            else:
                cmd += ["synth", str(dur), wave, str(note), "fade", "0.005", str(dur), str(min(0.08, dur / 2)),
                        "gain", str(gain)]
        _run(cmd + [str(e) for e in effects])
        return out


def _festival_voice():
    """Festival with the HTS voice named in the art direction, when both are installed."""
    return shutil.which("text2wave") and os.path.isdir(FESTIVAL_VOICE_DIR)


def voice_line(sx, line, voice=None, speed=None, pitch=None):
    """One voice for every line: festival's HTS voice, or espeak-ng where festival is missing."""
    raw = sx.file("voice.wav")
    if voice is None and speed is None and pitch is None and _festival_voice():
        text = sx.file("voice.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write(line + "\n")
        _run(["text2wave", "-eval", f"({FESTIVAL_VOICE})", text, "-o", raw])
        # Trim the silence around the words and bring every line to the same loudness.
        return sx.fx(raw, "highpass", 80, "silence", 1, 0.02, "0.5%", "reverse", "silence", 1, 0.02, "0.5%",
                     "reverse", "pad", 0.05, 0.1, "norm", -1)
    _run(["espeak-ng", "-v", voice or VOICE["voice"], "-s", str(speed or VOICE["speed"]),
          "-p", str(pitch or VOICE["pitch"]), "-a", "160", "-w", raw, line])
    # Warm it up a little and trim the silence espeak leaves around the words.
    return sx.fx(raw, "highpass", 120, "treble", "-3", "bass", "+2", "reverb", "12", "50", "40",
                 "silence", 1, 0.02, "0.5%", "reverse", "silence", 1, 0.02, "0.5%", "reverse",
                 "pad", 0.05, 0.1, "norm", -1)


def build(fn, kwargs, out_mp3, tmp):
    sx = Sox(tmp)
    wav = fn(sx, **kwargs)
    final = sx.fx(wav, "norm", -1, out=os.path.join(tmp, "final.wav"))
    _run(["lame", "--silent", "-V", "4", "--resample", "44.1", final, out_mp3])
