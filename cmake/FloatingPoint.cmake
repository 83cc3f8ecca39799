# The same arithmetic on every CPU: GCC fuses a*b+c into one multiply-add
# (rounded once) wherever the target has the instruction, which arm64 always
# has and baseline x86-64 lacks. Left on, the phone's simulation drifts from
# the desktop's within seconds of City traffic, so a seed or a replay plays
# another game there. Off, the two compute the same floats.
add_compile_options(-ffp-contract=off)
