# One rounding on every CPU: GCC fuses a*b+c into one multiply-add (rounded
# once) wherever the target has the instruction, which arm64 always has and
# baseline x86-64 lacks, so the same source would compute other floats on a
# phone than on the desktop. Off, the game's own code rounds alike on both;
# the libraries (the physics library, libm) are Debian's builds for each CPU
# and may still differ, which is why determinism is compared within one CPU.
add_compile_options(-ffp-contract=off)
