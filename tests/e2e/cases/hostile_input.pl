#!/usr/bin/perl
# Writes the typed bytes of the hostile_* cases whose input is too large to
# check in: perl hostile_input.pl NAME.
use strict;
use warnings;

binmode STDOUT;
my $pass = "7\n50\n12.5\n5\n800\n150\n20\n";    # a cheap load: no sweep

my %input = (
    # 4 MB of digits, then a 7 with 4 MB of blanks, at the frequency prompt.
    long_line_number => sub {
        print "1" x 4_000_000, "\n", "7", " " x 4_000_000, "x\n", "50\n12.5\n5\n800\n150\n20\nN\n";
    },
    # 3 MB of digits and no line end at the second prompt.
    long_line_no_end => sub { print "7\n", "5" x 3_000_000; },
    # Megabyte answers: blanks before y, blanks inside quotes, letters without a line end.
    long_line_answer => sub {
        print $pass, " " x 3_000_000, "y ", "z" x 3_000_000, "\n";
        print $pass, "'Y", " " x 2_000_000, "'\n";
        print $pass, "N", "o" x 3_000_000;
    },
    # Blank lines of every kind before the answer.
    many_empty_lines_answer => sub { print $pass, "\n" x 50_000, "\r" x 50_000, "\r\n" x 50_000, "N\n"; },
);

my $name = shift @ARGV // '';
die "usage: $0 NAME (one of: @{[sort keys %input]})\n" unless $input{$name};
$input{$name}->();
