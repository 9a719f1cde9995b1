"""Particle lists (XML property lists with the common emitter keys). emitter() fills every key
with a quiet default so each list only states what makes it itself."""

DEFAULTS = {
    "maxParticles": 50, "duration": -1.0, "emitterType": 0, "angle": 90.0, "angleVariance": 20.0,
    "speed": 100.0, "speedVariance": 20.0, "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
    "tangentialAccelVariance": 0.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.2,
    "startParticleSize": 32.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 16.0,
    "finishParticleSizeVariance": 4.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0, "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "maxRadius": 100.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
    "textureFileName": "",
}


def rgba(color, alpha=1.0):
    c = color.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def emitter(texture, start=None, finish=None, **keys):
    """texture is relative to the list's folder; start and finish are (r, g, b, a) in 0..1."""
    d = dict(DEFAULTS)
    d["textureFileName"] = texture
    for prefix, col in (("startColor", start), ("finishColor", finish)):
        if col:
            for ch, v in zip(("Red", "Green", "Blue", "Alpha"), col):
                d[prefix + ch] = float(v)
    for k, v in keys.items():
        if k not in DEFAULTS:
            raise KeyError(k)
        d[k] = float(v) if isinstance(DEFAULTS[k], float) else v
    d["emitterType"] = int(d["emitterType"])
    d["maxParticles"] = int(d["maxParticles"])
    return d
