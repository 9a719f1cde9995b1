"""Generator of the game's asset pack: pictures drawn as SVG, sounds, layouts and configuration."""
