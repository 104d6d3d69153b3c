#!/usr/bin/perl
# Generates the soak's sessions: perl sessions.pl SEED COUNT DIRECTORY.
#
# Each session is DIRECTORY/NNNNN.in (the typed bytes) with DIRECTORY/NNNNN.want
# (what the checker expects). Three kinds, mixed:
# - scripted: several passes typed the way a person might (numbers in every
#   form the reader takes, entries out of range or null that are asked again,
#   yes answers of every form), ending in a no, an end of input, or a read
#   that fails; the generator knows the exit status, the reason, the number
#   of passes, how often each prompt is shown, each pass's variant pair and
#   whether its table has the two extra rows;
# - mutated: a scripted session with bytes flipped, inserted, dropped,
#   repeated or cut off;
# - noise: lines of random bytes.
# Only the scripted kind has expectations beyond the invariants that hold for
# any input. The same SEED gives the same sessions.
use strict;
use warnings;

my ($seed, $count, $dir) = @ARGV;
die "usage: $0 SEED COUNT DIRECTORY\n" unless defined $dir && -d $dir;
srand($seed);

sub pick { return $_[int rand @_]; }
sub chance { return rand() < $_[0]; }
sub uniform { my ($lo, $hi) = @_; return $lo + rand() * ($hi - $lo); }
sub loguniform { my ($lo, $hi) = @_; return exp(log($lo) + rand() * (log($hi) - log($lo))); }

my $EN = "\xD0\x9D";         # the Cyrillic capital EN, UTF-8
my $en = "\xD0\xBD";         # the small one

# ---------------------------------------------------------------------------
# Typing a number: $text is a plain decimal (or %g) text of at most 9 bytes;
# the line typed reads as exactly the same value.

sub exponent_form {
    my ($text) = @_;
    return undef if $text =~ /e/i;
    my ($sign, $int, $frac) = $text =~ /^(-?)(\d*)(?:\.(\d*))?$/ or return undef;
    $frac //= '';
    my $digits = $int . $frac;
    $digits =~ s/^0+(?=\d)//;
    my $exp = -length $frac;
    my $letter = pick('e', 'E', 'd', 'D', 'q', 'Q', '');
    my $e = $exp < 0 ? "$exp" : (chance(0.5) ? "+$exp" : "$exp");
    $e = "+$exp" if $letter eq '' && $exp >= 0;    # a sign alone starts the exponent
    return "$sign$digits$letter$e";
}

sub field_junk {    # bytes after a separator, still within the field: no comma, no line end
    my ($n) = @_;
    my @c = ('a' .. 'z', '0' .. '9', ' ', '/', ';', '.', '*', "'", '"', "\t", "\x00", "\xD0");
    return join '', map { pick(@c) } 1 .. $n;
}

sub far_junk {    # bytes past the field: anything but a line feed
    my ($n) = @_;
    return join '', map { my $b = chr int rand 256; $b eq "\n" ? 'x' : $b } 1 .. $n;
}

sub typed_number {
    my ($text) = @_;
    my $t = $text;
    my $comma = 0;
    my $r = rand();
    if ($r < 0.15 && $t =~ /\./) {
        $t =~ s/\./,/;
        $comma = 1;
    } elsif ($r < 0.30) {
        my $e = exponent_form($t);
        $t = $e if defined $e && length $e <= 10;
    } elsif ($r < 0.40 && length($t) <= 7 && $t !~ /\*/) {
        $t = pick('1', '2', '7', '200000000') . '*' . $t;
        $t = "3*$text" if length $t > 10;
    }
    $t = (' ' x int rand(10 - length $t)) . $t if chance(0.2) && length $t < 10;
    $t = "\t$t" if chance(0.05) && length $t < 10;
    return $t . line_end_after($t, $comma);
}

sub line_end_after {
    my ($t, $comma) = @_;
    my $r = rand();
    return "\r\n" if $r < 0.12;
    return "\r" if $r < 0.20 && length $t <= 9;    # a lone CR ends a line only within the field
    if ($r < 0.35 && length $t <= 8) {
        my $sep = pick(' ', "\t", '/', ';', $comma ? ',' : ' ');
        my $rest = $sep . field_junk(int rand(9 - length $t));
        return $rest . (' ' x (10 - length($t) - length($rest))) . far_junk(int rand 30) . "\n";
    }
    if ($r < 0.45) {
        return (' ' x (10 - length $t)) . far_junk(1 + int rand 40) . "\n";
    }
    return "\n";
}

# ---------------------------------------------------------------------------
# The seven values: accepted ones chosen with margins, so that no bound is
# met within a rounding; rejected ones clearly outside.

sub g4 { my $s = sprintf('%.4g', $_[0]); $s =~ s/e\+?(-?)0*(\d)/e$1$2/; return $s; }

my @no_number = ('inf', '-inf', 'Infinity', '-INFINITY', 'NaN', '-nan', 'nan(x1)', '/', ';', '3*', '2* 7',
                 '/ 5', '1e400', '-1d999');

sub reject_common { return pick(@no_number); }

sub value_f {
    my $r = rand();
    return ('1000', '14', '7', '1', '0.2')[int rand 5] if $r < 0.25;
    return sprintf('%.3f', uniform(0.12, 999.9)) if $r < 0.7;
    return g4(loguniform(0.12, 999.9));
}
sub reject_f { return chance(0.4) ? reject_common() : pick('0.1', '0.05', '-5', '0', '1000.5', '1e4', '1e-400', '-0'); }

sub value_rs {
    my $r = rand();
    return pick('50', '75', '1', '1000.1', '50000.1') if $r < 0.2;
    return sprintf('%.3f', uniform(0.6, 50000)) if $r < 0.5;
    return g4(loguniform(0.6, 50000));
}
sub reject_rs { return chance(0.4) ? reject_common() : pick('0.5', '0.2', '-1', '50000.2', '1e6', '0'); }

sub accepted_r {
    my ($r, $rs) = @_;
    return $rs <= $r * 1000.1 * 0.999 && $r / 1000.1 <= $rs * 0.999 && abs($rs - $r) >= 0.01;
}
sub value_r {
    my ($rs) = @_;
    return '1000.1' if $rs == 1 && chance(0.3);
    return '1' if $rs == 1000.1 && chance(0.3);
    for (1 .. 100) {
        my $t = g4($rs * loguniform(1 / 990, 990));
        return $t if accepted_r($t + 0, $rs);
    }
    return g4($rs * 2);
}
sub reject_r {
    my ($rs) = @_;
    return reject_common() if chance(0.3);
    # The source resistance itself (Perl writes it back as the same decimal),
    # nothing, and ratios beyond 1000.1 either way.
    my @c = ("$rs", '0', '-1', g4($rs * 1500), g4($rs / 1500));
    my $t = pick(@c);
    return length $t <= 9 ? $t : '0';
}

sub value_x {
    my ($r) = @_;
    my $p = rand();
    return pick('0', '-0', '0.0') if $p < 0.3;
    return sprintf('%.4f', uniform(-0.0009, 0.0009)) if $p < 0.4 && $r > 1;
    for (1 .. 100) {
        my $k = pick(1, -1) * loguniform(0.5, 299);
        my $t = g4($r * $k);
        return $t if abs($t + 0) <= 300.1 * $r * 0.999;
    }
    return '0';
}
sub reject_x {
    my ($r) = @_;
    return reject_common() if chance(0.4);
    my $t = g4(pick(1, -1) * $r * 400);
    return length $t <= 9 ? $t : '1e300';
}

sub value_qc { return chance(0.2) ? pick('249', '50001', '250', '50000') : g4(loguniform(250, 50000)); }
sub reject_qc { return chance(0.4) ? reject_common() : pick('248', '50002', '100', '0', '248.9'); }
sub value_qi { return chance(0.2) ? pick('73', '751', '75', '750') : sprintf('%.1f', uniform(74, 750)); }
sub reject_qi { return chance(0.4) ? reject_common() : pick('72', '752', '10', '72.9', '751.1'); }
sub value_p { return chance(0.2) ? pick('15000', '0.02', '100') : g4(loguniform(0.011, 14999)); }
sub reject_p { return chance(0.4) ? reject_common() : pick('0.01', '0', '-3', '15001', '1e5'); }

# Lines that stop the program at a number prompt, with the reason reported.
my @number_failures = (
    ["\n", 'end of the field, no value found'],
    ["          7\n", 'end of the field, no value found'],
    ["\t \t\r\n", 'end of the field, no value found'],
    ["abc\n", 'the value is not a number'],
    ["1,000.5\n", 'the value is not a number'],
    ["12x\n", 'the value is not a number'],
    ["1e\n", 'the value is not a number'],
    ["-\n", 'the value is not a number'],
    ["123456789e1\n", 'the value is not a number'],
    ["\x00\n", 'the value is not a number'],
    ["$EN\n", 'the value is not a number'],
    [".\n", 'the text cannot be converted to a number'],
    ["-.\n", 'the text cannot be converted to a number'],
    ["0*5\n", 'zero repeat count'],
    ["300000000*\n", 'repeat count too large'],
);

# ---------------------------------------------------------------------------
# The repeat answer.

my @yes = ('Y', 'y', $EN, $en, '  Y', "\ty", "'y'", '"Y"', "'$EN' more", "$en then text", '2*Y', 'Y,N', 'Y/no',
           'Y;x', "\n\n y", "\r\n $EN", "'Y\n'", "1*'y'", "Y\rjunk", '200000000*y');
my @null = (',', '/', '3*', '2* Y', ';Y');
my @no = ('N', 'n', 'no', 'NO', 'YY', 'yes', "\xD0\x94", "$EN\xD0\x90", "' '", "''", '0', "\x00", 'x', "'N'", "Y'",
          "\xD0", '12', "'Y''N'", "\"Y'\"", '*Y', '"""Y"');
my @answer_failures = (
    ["'Y'x\n", 'the text is not valid'],
    ["0*Y\n", 'zero repeat count'],
    ["200000001*Y\n", 'repeat count too large'],
    ["'Y", 'end of input'],
    ["\"Y\n\n", 'end of input'],
    ["", 'end of input'],
    ["\n \n\r\n", 'end of input'],
);

sub answer_line { my ($a) = @_; return $a . (chance(0.2) ? "\r\n" : "\n"); }

# ---------------------------------------------------------------------------
# One scripted session.

sub scripted {
    my $passes = 1 + int rand 6;
    my $ending = pick(('no') x 5, ('eof_answer') x 3, ('fail_answer') x 2, ('fail_number') x 4, ('eof_number') x 2);
    my $in = '';
    my @prompts = (0) x 8;    # f, Rs, R, X, qc, qi, P, the repeat question
    my (@pairs, @rows);
    my ($status, $reason) = (0, '');

    for my $pass (1 .. $passes) {
        my $last = $pass == $passes;
        my $stop_at = ($last && $ending =~ /number/) ? int rand 7 : -1;
        my ($rs, $r, $x) = (0, 0, 0);
        for my $k (0 .. 6) {
            my $rejects = chance(0.3) ? 1 + int rand 3 : 0;
            for (1 .. $rejects) {
                my $t = (\&reject_f, \&reject_rs, sub { reject_r($rs) }, sub { reject_x($r) }, \&reject_qc,
                         \&reject_qi, \&reject_p)[$k]->();
                $in .= typed_number($t);
                $prompts[$k]++;
            }
            if ($k == $stop_at) {
                $prompts[$k]++;
                $status = 2;
                if ($ending eq 'eof_number') {
                    $reason = 'end of input';
                } else {
                    my $f = pick(@number_failures);
                    # After a lone CR a line feed would join it into one line end.
                    $in .= "\r" if $in =~ /\r\z/ && $f->[0] =~ /^\n/;
                    $in .= $f->[0];
                    $reason = $f->[1];
                }
                last;
            }
            my $t = (\&value_f, \&value_rs, sub { value_r($rs) }, sub { value_x($r) }, \&value_qc, \&value_qi,
                     \&value_p)[$k]->();
            $in .= typed_number($t);
            $prompts[$k]++;
            $rs = $t + 0 if $k == 1;
            $r = $t + 0 if $k == 2;
            $x = $t + 0 if $k == 3;
        }
        last if $stop_at >= 0;

        push @pairs, $rs >= $r ? 1 : 3;
        push @rows, (abs($x) < 0.001 && abs($x) < 0.01 * $r) ? 9 : 7;
        $prompts[7]++;
        if (!$last) {
            $in .= answer_line($pass > 1 && chance(0.15) ? pick(@null) : pick(@yes));
        } elsif ($ending eq 'no') {
            my $a = pick(@no);
            $in .= chance(0.1) ? $a : answer_line($a);    # sometimes no line end at all
        } elsif ($ending eq 'eof_answer') {
            $status = 2;
            $reason = 'end of input';
        } else {
            my $f = pick(@answer_failures);
            $in .= $f->[0];
            ($status, $reason) = (2, $f->[1]);
        }
    }
    my $want = sprintf("kind=scripted\nstatus=%d\nreason=%s\npasses=%d\nprompts=%s\npairs=%s\nrows=%s\n", $status,
                       $reason, $passes, join(',', @prompts), join(',', @pairs), join(',', @rows));
    return ($in, $want);
}

my @hostile_bytes = ("\x00", "\r", "\n", "\r\n", ' ', "\t", ',', '/', ';', '*', "'", '"', '.', '+', '-', 'e', 'd',
                     'q', '0', '9', "\xD0", "\x9D", "\xFF", "\x1A", 'Y', 'N');

sub mutated {
    my ($in) = scripted();
    for (1 .. 1 + int rand 4) {
        my $n = length $in;
        my $at = int rand($n + 1);
        my $op = int rand 5;
        if ($op == 0 && $n) {
            substr($in, $at < $n ? $at : $n - 1, 1) = pick(@hostile_bytes);
        } elsif ($op == 1) {
            substr($in, $at, 0) = join '', map { pick(@hostile_bytes) } 1 .. 1 + int rand 20;
        } elsif ($op == 2) {
            substr($in, $at, int rand 20) = '';
        } elsif ($op == 3) {
            my $len = int rand 40;
            substr($in, $at, 0) = substr($in, int rand($n + 1), $len);
        } else {
            $in = substr($in, 0, $at);
        }
    }
    return ($in, "kind=mutated\n");
}

sub noise {
    my $in = '';
    for (1 .. int rand 40) {
        my $len = int rand 16;
        $in .= join('', map { chance(0.5) ? pick('0' .. '9', '.', ',', '-', '+', 'e') : pick(@hostile_bytes) } 1 .. $len)
            . pick("\n", "\n", "\r\n", "\r");
    }
    return ($in, "kind=noise\n");
}

for my $i (1 .. $count) {
    my $r = rand();
    my ($in, $want) = $r < 0.6 ? scripted() : $r < 0.85 ? mutated() : noise();
    my $name = sprintf('%s/%05d', $dir, $i);
    open my $fh, '>:raw', "$name.in" or die "$name.in: $!\n";
    print $fh $in;
    close $fh;
    open $fh, '>', "$name.want" or die "$name.want: $!\n";
    print $fh $want;
    close $fh;
}
