# Bars of lists / std::forward_list per operation and size; expects the
# variables data (the file written by ratios.py) and out (the PNG to write).
set terminal pngcairo size 1000,520 font ",11" noenhanced
set output out
set title "lists / std::forward_list, fastest of the repetitions (lower is faster)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set ylabel "ratio"
set yrange [0:1.5]
set xtics rotate by -30 left nomirror
set key top left
set grid ytics
set arrow from graph 0, first 1.10 to graph 1, first 1.10 nohead dashtype 2 lc rgb "red"
set label "1.10" at graph 0.99, first 1.13 right tc rgb "red"
plot data using 2:xtic(1) title columnheader(2), '' using 3 title columnheader(3), \
     '' using 4 title columnheader(4)
