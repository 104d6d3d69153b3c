#!/usr/bin/perl
# Checks the soak's finished sessions: perl check.pl DIRECTORY.
#
# For NNNNN.in the runner left NNNNN.rc (exit status), NNNNN.out and
# NNNNN.err; NNNNN.want says what the generator knows. Every session, whatever
# its bytes, must:
# - end with exit status 0 or 2 (a timeout, a crash or a sanitizer report is
#   anything else);
# - on 0: end its output with the farewell and a clearing, and write nothing
#   to standard error;
# - on 2: report a known reason on standard error, with no farewell;
# - clear the screen once per pass, and once more at a normal end;
# - show tables of 7 or 9 rows in their order, one per repeat question, every
#   value in one of the forms of the 11-character field.
# A scripted session must also match its exit status, reason, passes, the
# number of times each prompt is shown, each pass's variant pair and table
# rows. Prints a summary; exits 1 after listing the sessions that failed.
use strict;
use warnings;

my ($dir) = @ARGV;
die "usage: $0 DIRECTORY\n" unless defined $dir && -d $dir;

my $title = " Расчет Г-образной LC цепи согласования (В.1.23) \n";
my @prompt = (" Частота, МГц = ", " Сопротивление источника, Ом = ",
              " Сопротивление нагрузки (активная часть) R, Ом = ",
              " Сопротивление нагрузки (реактивная часть) jX, Ом = ",
              " Добротность конденсатора (250-50000) = ", " Добротность катушки (75-750) = ",
              " Входная мощность, Вт = ", " Рассчитать повторно? (Y/N) ");
my @rows = (["  C,   пФ\t= ", "C,   пФ       = "], ["  L,   мкГн\t= ", "L,   мкГн     = "],
            ["  КПД, %\t= ", "КПД, %        = "], ["  Qc,  ВАр\t= ", "Qc,  ВАр      = "],
            ["  IL,  А(эфф)\t= ", "IL,  А(эфф)   = "], ["  S11 \t\t= ", "S11\t    = "],
            ["  S22 \t\t= ", "S22\t    = "], ["  S11(0.1), кГц\t= ", "S11(0.1), кГц = "],
            ["  Ku2, дБ\t= ", "Ku2, дБ       = "]);
my $g1 = "  ---------L---------                 ---------C---------\n";
my $g3 = "  -------L-----------                 -------C-----------\n";
my @reasons = ('end of input', 'end of the field, no value found', 'the value is not a number',
               'the text cannot be converted to a number', 'zero repeat count', 'repeat count too large',
               'the text is not valid');

sub slurp {
    my ($path) = @_;
    open my $fh, '<:raw', $path or return undef;
    local $/;
    my $s = <$fh>;
    close $fh;
    return $s // '';
}

sub count_of { my ($text, $s) = @_; my $n = () = $text =~ /\Q$s\E/g; return $n; }

sub field_ok {
    my ($f) = @_;
    return 0 unless length $f == 11;
    return 1 if $f eq '*' x 11;
    return $f =~ /^ *(?:NaN|Infinity|-Infinity|-?(?:0|[1-9][0-9]*)\.[0-9]{3})$/;
}

# The tables of an output: a list of [row count, pair] in order, or an error.
sub tables {
    my ($out) = @_;
    my @lines = split /(?<=\n)/, $out;
    my @found;
    for (my $i = 0; $i < @lines; ++$i) {
        next unless index($lines[$i], $rows[0][0]) == 0;
        my $pair = ($i >= 4 && $lines[$i - 4] eq $g1) ? 1 : ($i >= 4 && $lines[$i - 4] eq $g3) ? 3 : 0;
        return "a table without its diagram at line " . ($i + 1) if !$pair;
        my $n = 0;
        while ($n < @rows && $i + $n < @lines) {
            my ($left, $right) = @{$rows[$n]};
            my $line = $lines[$i + $n];
            last unless index($line, $left) == 0;
            my ($l, $r) = $line =~ /^\Q$left\E(.{11})         \Q$right\E(.{11})\n$/s
                or return "a malformed row: " . quotemeta($line);
            return "a value field out of form: '$l'" unless field_ok($l);
            return "a value field out of form: '$r'" unless field_ok($r);
            ++$n;
        }
        return "a table of $n rows" unless $n == 7 || $n == 9;
        push @found, [$n, $pair];
        $i += $n - 1;
    }
    return \@found;
}

sub check_session {
    my ($base) = @_;
    my $rc = slurp("$base.rc");
    my $out = slurp("$base.out");
    my $err = slurp("$base.err");
    my %want = map { /^(\w+)=(.*)$/ ? ($1 => $2) : () } split /\n/, (slurp("$base.want") // '');
    return ('never ran', undef) unless defined $rc && defined $out && defined $err;
    chomp $rc;
    return ("exit status $rc", $rc) unless $rc eq '0' || $rc eq '2';

    my $farewell = " 73 !\n[clear]\n";
    my $ends_normally = substr($out, -length $farewell) eq $farewell;
    if ($rc eq '0') {
        return ('exit status 0 without the farewell at the end', $rc) unless $ends_normally;
        return ('standard error after exit status 0: ' . substr($err, 0, 200), $rc) if length $err;
    } else {
        return ('the farewell before exit status 2', $rc) if $ends_normally;
        my ($reason) = $err =~ /^reason: (.*)$/m;
        return ('exit status 2 without a reason: ' . substr($err, 0, 200), $rc)
            unless defined $reason && grep { $_ eq $reason } @reasons;
        return ("reason '$reason', expected '$want{reason}'", $rc)
            if $want{kind} eq 'scripted' && $reason ne $want{reason};
    }

    my $passes = count_of($out, "[clear]\n$title");
    my $clears = count_of($out, "[clear]\n");
    return ("$clears clearings for $passes passes", $rc) unless $clears == $passes + ($rc eq '0' ? 1 : 0);
    return ('a title not after a clearing', $rc) unless count_of($out, $title) == $passes;
    my $t = tables($out);
    return ($t, $rc) unless ref $t;
    my @counts = map { count_of($out, $_) } @prompt;
    return (scalar(@$t) . " tables for $counts[7] repeat questions", $rc) unless @$t == $counts[7];

    if ($want{kind} eq 'scripted') {
        return ("exit status $rc, expected $want{status}", $rc) unless $rc eq $want{status};
        return ("$passes passes, expected $want{passes}", $rc) unless $passes == $want{passes};
        my $prompts = join ',', @counts;
        return ("prompts shown $prompts, expected $want{prompts}", $rc) unless $prompts eq $want{prompts};
        my $pairs = join ',', map { $_->[1] } @$t;
        return ("variant pairs $pairs, expected $want{pairs}", $rc) unless $pairs eq $want{pairs};
        my $rows = join ',', map { $_->[0] } @$t;
        return ("table rows $rows, expected $want{rows}", $rc) unless $rows eq $want{rows};
    }
    return (undef, $rc, $passes);
}

opendir my $dh, $dir or die "$dir: $!\n";
my @sessions = sort map { /^(\d+)\.in$/ ? $1 : () } readdir $dh;
closedir $dh;
die "no sessions in $dir\n" unless @sessions;

my (%by_status, @failures);
my $total_passes = 0;
for my $s (@sessions) {
    my ($problem, $rc, $passes) = check_session("$dir/$s");
    if (defined $problem) {
        push @failures, "$s: $problem";
    } else {
        ++$by_status{$rc};
        $total_passes += $passes;
    }
}
printf "%d sessions, %d passes: %d ended with status 0, %d with status 2, %d failed\n", scalar @sessions,
    $total_passes, $by_status{0} // 0, $by_status{2} // 0, scalar @failures;
if (@failures) {
    print "  $_\n" for @failures[0 .. ($#failures < 19 ? $#failures : 19)];
    exit 1;
}
exit 0;
