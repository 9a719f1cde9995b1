"""Particle lists (particle/) and their textures: shared soft pictures named by what they show."""
from .. import particle as E
from .. import svg as S
from ..art import paint as P
from ..svg import Svg


def tex_star():
    s = Svg(48, 48)
    s.add(S.path(P.star_path(24, 25, 22, 10, round_=3), fill=P.round_fill(s, "#ffffff", 0.1)))
    return s


def tex_sparkle():
    s = Svg(48, 48)
    s.add(S.circle(24, 24, 12, fill=s.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)])), P.spark(24, 24, 22, opacity=1))
    return s


def tex_glow():
    s = Svg(64, 64)
    s.add(S.circle(32, 32, 32, fill=s.rad([(0, "#ffffff", 1), (0.35, "#ffffff", 0.6), (1, "#ffffff", 0)])))
    return s


def tex_crumb():
    """A crumb: a small lumpy golden-brown bit with a lighter top."""
    s = Svg(24, 24)
    pts = [(5, 9), (11, 3), (19, 6), (21, 14), (15, 21), (6, 18)]
    shape = lambda **kw: S.path(P.rounded_poly_path(pts, 3), **kw)
    s.add(P.blob(s, shape, P.BUN, sw=2, bbox=(2, 2, 20, 20)))
    return s


def biting():
    """Crumbs bursting from a bite and falling."""
    return E.emitter("tex_crumb.png", E.rgba(P.BUN), E.rgba(P.BROWN, 0.2), maxParticles=14, duration=0.1,
                     angle=90, angleVariance=80, speed=220, speedVariance=80, gravityy=-700,
                     particleLifespan=0.7, particleLifespanVariance=0.2, startParticleSize=20,
                     startParticleSizeVariance=8, finishParticleSize=12, finishParticleSizeVariance=4,
                     rotationEnd=360, rotationEndVariance=180, sourcePositionVariancex=18,
                     sourcePositionVariancey=12)


def finish():
    """The cheer at the end of a step or a meal: a burst of many-coloured stars thrown up and drifting down."""
    return E.emitter("tex_star.png", (1, 0.85, 0.2, 1), (1, 0.45, 0.7, 0), maxParticles=80, duration=0.4,
                     angle=90, angleVariance=75, speed=560, speedVariance=180, gravityy=-650,
                     particleLifespan=1.8, particleLifespanVariance=0.5, startParticleSize=40,
                     startParticleSizeVariance=16, finishParticleSize=18, finishParticleSizeVariance=8,
                     startColorVarianceRed=0.2, startColorVarianceGreen=0.5, startColorVarianceBlue=0.8,
                     rotationEnd=360, rotationEndVariance=240, sourcePositionVariancex=120,
                     sourcePositionVariancey=30)


def bling():
    """A short sparkle burst round the recipe-card button."""
    return E.emitter("tex_sparkle.png", E.rgba(P.YELLOW), E.rgba("#ffffff", 0), maxParticles=24, duration=0.4,
                     emitterType=1, maxRadius=10, minRadius=60, maxRadiusVariance=10, rotatePerSecond=180,
                     particleLifespan=0.7, particleLifespanVariance=0.2, startParticleSize=26, finishParticleSize=6,
                     angleVariance=180, rotationEnd=180, blendFuncSource=770, blendFuncDestination=1)


def foodbomb():
    """One burst of food bits thrown up and falling (the game swaps in a food picture)."""
    return E.emitter("tex_star.png", E.rgba("#ffffff"), E.rgba("#ffffff", 0.6), maxParticles=30, duration=0.15,
                     angle=90, angleVariance=70, speed=520, speedVariance=160, gravityy=-900,
                     particleLifespan=1.6, particleLifespanVariance=0.4, startParticleSize=48,
                     startParticleSizeVariance=12, finishParticleSize=40, finishParticleSizeVariance=10,
                     rotationStart=0, rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
                     sourcePositionVariancex=30, sourcePositionVariancey=20)


def power_star():
    """A little shower of coloured stars."""
    return E.emitter("tex_star.png", (1, 0.85, 0.2, 1), (1, 0.4, 0.6, 0), maxParticles=20, duration=0.5,
                     angle=90, angleVariance=60, speed=260, speedVariance=80, gravityy=-500,
                     particleLifespan=1.2, startParticleSize=30, finishParticleSize=10,
                     startColorVarianceRed=0.2, startColorVarianceGreen=0.4, startColorVarianceBlue=0.6,
                     rotationEnd=270, rotationEndVariance=90, blendFuncSource=770, blendFuncDestination=1)


def oven_light():
    """Warm glow drifting down through the oven while it bakes (endless; the oven stops it)."""
    return E.emitter("tex_glow.png", (1, 0.8, 0.35, 0.55), (1, 0.45, 0.1, 0), maxParticles=40, duration=-1,
                     angle=270, angleVariance=25, speed=70, speedVariance=25, gravityy=-20,
                     particleLifespan=3.2, particleLifespanVariance=0.6, startParticleSize=110,
                     startParticleSizeVariance=30, finishParticleSize=180, finishParticleSizeVariance=40,
                     sourcePositionVariancex=200, sourcePositionVariancey=10, blendFuncSource=770,
                     blendFuncDestination=1)


def tex_grain():
    s = Svg(16, 16)
    s.add(S.circle(8, 8, 6, fill="#ffffff"))
    return s


def salt():
    """Salt grains falling from a tipped spoon, down and to the left."""
    return E.emitter("tex_grain.png", E.rgba("#ffffff"), E.rgba("#f2f5f8", 0.6), maxParticles=60, duration=1.2,
                     angle=250, angleVariance=12, speed=90, speedVariance=30, gravityy=-500,
                     particleLifespan=0.7, particleLifespanVariance=0.15, startParticleSize=7,
                     startParticleSizeVariance=2, finishParticleSize=6, sourcePositionVariancex=10,
                     sourcePositionVariancey=4)


def pepper():
    """Ground pepper falling from a spoon."""
    return E.emitter("tex_grain.png", E.rgba("#3b2f25"), E.rgba("#3b2f25", 0.6), maxParticles=50, duration=1.2,
                     angle=290, angleVariance=12, speed=80, speedVariance=30, gravityy=-500,
                     particleLifespan=0.7, particleLifespanVariance=0.15, startParticleSize=6,
                     startParticleSizeVariance=2, finishParticleSize=5, sourcePositionVariancex=10,
                     sourcePositionVariancey=4)


def garlic():
    """Bits of minced garlic tumbling out of a bowl (the game gives each emitter its own bit picture)."""
    return E.emitter("tex_grain.png", E.rgba("#ffffff"), E.rgba("#ffffff", 0.8), maxParticles=8, duration=0.8,
                     angle=260, angleVariance=25, speed=120, speedVariance=40, gravityy=-600,
                     particleLifespan=0.8, particleLifespanVariance=0.2, startParticleSize=18,
                     startParticleSizeVariance=4, finishParticleSize=16, rotationEnd=180, rotationEndVariance=90,
                     sourcePositionVariancex=30, sourcePositionVariancey=6)


def fry_oil():
    """Hot oil bubbling in the pan, with a little steam (endless)."""
    return E.emitter("tex_glow.png", (1, 0.97, 0.8, 0.7), (1, 1, 1, 0), maxParticles=26, duration=-1,
                     angle=90, angleVariance=20, speed=40, speedVariance=15, particleLifespan=1.1,
                     particleLifespanVariance=0.3, startParticleSize=22, startParticleSizeVariance=8,
                     finishParticleSize=40, sourcePositionVariancex=80, sourcePositionVariancey=50,
                     blendFuncSource=770, blendFuncDestination=1)


def register(pack):
    pack.picture("particle/tex_star.png", tex_star)
    pack.picture("particle/tex_sparkle.png", tex_sparkle)
    pack.picture("particle/tex_glow.png", tex_glow)
    pack.picture("particle/tex_crumb.png", tex_crumb)
    pack.plist("particle/bling.plist", bling)
    pack.plist("particle/biting.plist", biting)
    pack.plist("particle/finish.plist", finish)
    pack.plist("particle/foodbomb.plist", foodbomb)
    pack.plist("particle/powerStar.plist", power_star)
    pack.plist("particle/ovenlight.plist", oven_light)
    pack.picture("particle/tex_grain.png", tex_grain)
    pack.plist("particle/salt.plist", salt)
    pack.plist("particle/pepper.plist", pepper)
    pack.plist("particle/garlic.plist", garlic)
    pack.plist("particle/fry_oil.plist", fry_oil)
