# SPDX-License-Identifier: MIT
# Bars of lists / std::forward_list per operation and size, each with the
# range over the runs; expects the variables data (a file written by
# ratios.py: a column of operations, then median, low, high per size),
# heading and out (the PNG to write), and limit, a reference ratio drawn as a line
# (1.10 unless given).
set terminal pngcairo size 1000,520 font ",11" noenhanced
set output out
set title heading
set style data histograms
set style histogram errorbars gap 1 lw 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set ylabel "ratio"
set yrange [0:1.2<*]
set offsets 0, 0, graph 0.08, 0
set xtics rotate by -30 left nomirror
set key top left
set grid ytics
sizes = (words(system("head -1 '" . data . "'")) - 1) / 3
if (!exists("limit")) limit = 1.10
set arrow from graph 0, first limit to graph 1, first limit nohead dashtype 2 lc rgb "red"
set label sprintf("%.2f", limit) at graph 0.99, first limit + 0.03 right tc rgb "red"
plot for [i=0:sizes-1] data using 2+3*i:3+3*i:4+3*i:xtic(1) title columnheader(2+3*i)
