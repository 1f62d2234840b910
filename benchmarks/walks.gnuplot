# SPDX-License-Identifier: MIT
# The cost curve: nanoseconds per node of the floor, list_count and
# list_find, on sequential and scattered lists, against the size on a log
# scale, with the sizes that fill each cache marked; expects the variables
# data (walks.dat of ratios.py), marks (its caches.gnuplot), heading and out.
set terminal pngcairo size 1000,560 font ",11" noenhanced
set output out
set title heading
set logscale xy
set format x "%.0s%c"
set xlabel "nodes in the list (16-byte nodes in 32-byte heap blocks)"
set ylabel "ns per node (log)"
set offsets 0, 0, graph 0.05, graph 0.05
set key top left
set grid xtics ytics mxtics
load marks
plot for [i=2:7] data using 1:i with linespoints lw 2 pt (i < 5 ? 7 : 5) title columnheader(i)
