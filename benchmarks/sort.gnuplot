# SPDX-License-Identifier: MIT
# list_sort / std::forward_list::sort on random values against the size of
# the list, log x: median and range over the runs, on nodes in list order
# (fresh) and on scattered nodes, with lines at 1.00 (forward_list's time)
# and 0.30;
# expects the variables data (sort.dat of ratios.py), heading and out.
set terminal pngcairo size 1000,520 font ",11" noenhanced
set output out
set title heading
set logscale x
set format x "%.0s%c"
set xlabel "nodes in the list"
set ylabel "ratio"
set yrange [0:1.2<*]
set offsets graph 0.03, graph 0.03, graph 0.05, 0
set key top right
set grid xtics ytics
set arrow from graph 0, first 1.00 to graph 1, first 1.00 nohead dashtype 2 lc rgb "red"
set arrow from graph 0, first 0.30 to graph 1, first 0.30 nohead dashtype 2 lc rgb "red"
set label "1.00" at graph 0.01, first 1.03 left tc rgb "red"
set label "0.30" at graph 0.01, first 0.33 left tc rgb "red"
plot data using 1:2:3:4 with yerrorlines lw 2 pt 7 title "random values, fresh heap", \
     data using 1:5:6:7 with yerrorbars lw 2 pt 5 ps 1.5 title "random values, scattered nodes"
