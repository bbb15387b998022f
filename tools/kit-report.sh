#!/usr/bin/env bash
# Reads a test kit's report (zelvimo-kit-report.txt, which run-tests.exe
# writes on any Windows and a user sends back): the kit's version, the
# platform and desktop it names, every part's verdict, and last what
# failed, each failing part with its listing. A report comes from outside
# and is taken as it is: every byte but printable ASCII that it prints,
# of the report or of its file's name, is shown escaped (\xNN), and a
# count is read only within its range.
#
#   tools/kit-report.sh [--] REPORT
#
# A report is whole only as a finished run writes it, line for line: the
# head with the kit's version, a verdict for each part the head names that
# agrees with itself and with its part's output below (its case lines, and
# the part's own closing count last, which must count and name them), a
# listing only under a FAIL and then exactly what that output shows
# failed, one output section for each part in the head's order, and last
# the end line. Any other report is called incomplete, and whatever failed
# in what there is is named all the same. Where the reader lies in a git
# checkout whose HEAD is not the kit's version, it says so.
# Exit code: 0 a whole report in which no part failed and a case judged;
# 1 a whole report in which a part failed; 2 a wrong command line or no
# file to read; 3 an incomplete report; 4 a whole report in which no part
# failed and none judged a case (every one n/a): not a clean run.
exec perl -x "$0" "$@"

#!perl
use strict;
use warnings FATAL => "all";
use Digest::MD5;
use File::Basename qw(dirname);

# No line a run writes comes near this; a longer one is counted through
# and never held.
my $LongestLine = 32768;
# How much of each failing part's listing is kept to be shown at the end.
my $ShownListing = 1 << 20;
my $ShownProblems = 20;
# The detail under a case, or the listing under a part, that cannot judge
# here and that the run, asked to be strict, counts as failed.
my $StrictFailure = 'cannot judge here, which --strict counts as a failure';

# The parts a run can name, in the runner's order: how the runner judges
# each (by its cases' lines, or by GoogleTest's exit code) and the
# Windows major version it needs.
my @Known = (
  ['file-test', 'gtest', 6],
  ['in-process', 'cases', 5],
  ['in-process-bare', 'cases', 5],
  ['end-to-end', 'cases', 5],
  ['soak', 'cases', 5],
);
my %kind = map { $_->[0] => $_->[1] } @Known;
my %needs = map { $_->[0] => $_->[2] } @Known;
my %rank = map { $Known[$_][0] => $_ } 0 .. $#Known;

binmode STDOUT;
binmode STDERR;

sub shown { my $t = shift; $t =~ s/([^\x20-\x7E])/sprintf("\\x%02X", ord $1)/ge; $t }
sub out { print shown($_[0]), "\n" }

sub usage { print STDERR "usage: kit-report.sh [--] REPORT\n"; exit 2 }
if (@ARGV && ($ARGV[0] eq '-h' || $ARGV[0] eq '--help')) {
  open(my $self, '<', $0) or exit 2;
  <$self>;
  while (<$self>) { last if /^exec /; s/^# ?//; print }
  exit 0;
}
if (@ARGV && $ARGV[0] eq '--') { shift @ARGV }
elsif (@ARGV && $ARGV[0] =~ /^-/) { print STDERR 'kit-report: unknown option ', shown($ARGV[0]), "\n"; usage() }
usage() unless @ARGV == 1;
my $path = $ARGV[0];
my $in;
unless (-f $path && -r _ && open($in, '<:raw', $path)) {
  print STDERR 'kit-report: no report to read at ', shown($path), "\n";
  exit 2;
}

my @problems;
my $problemCount = 0;
sub problem { push @problems, $_[0] if ++$problemCount <= $ShownProblems }
my $n = 0;  # the line being read
sub at { problem("line $n: $_[0]") }
# Text of the report inside a message, short.
sub quoted { my $t = shift; length $t > 60 ? '"' . substr($t, 0, 60) . '..."' : "\"$t\"" }
# A number of the report, or undef (with the problem) beyond its range.
sub number {
  my ($text, $most, $what) = @_;
  return $text + 0 if $text =~ /^\d{1,10}\z/ && $text <= $most;
  at("$text is no $what from 0 to $most");
  return undef;
}

my $stopped = 0;  # a line no run writes there: what follows cannot be placed
my $crlf;  # the first line ends as Windows ends lines, and so must every other
sub lost { at($_[0]); $stopped = 1 }

# The head.
my ($version, $windows, $strict);
my @parts;
my @hindrances;  # what the desktop lines make the runner say it cannot judge
my @voiding;     # the same reasons, as a case that cannot judge here ends with them
# A reason not to judge that the desktop gives, by how its text begins.
sub hinders { my $begins = quotemeta shift; push @hindrances, qr/^$begins/; push @voiding, $begins }
my $state = 'title';
my $desktop = 0;  # the desktop lines read
my @headShown;
my @Desktop = (
  ['the platform', sub {
     $_[0] =~ /^platform (?:Wine \S.* as )?Windows(?: (\d{1,9})\.\d{1,9}\.\d{1,9})?\z/ or return 0;
     $windows = $1 // 0;
     1 }],
  ['the screen', sub { $_[0] =~ /^screen -?\d{1,9} x -?\d{1,9}\z/ }],
  ['the work area', sub { $_[0] =~ /^work area \(-?\d{1,9}, -?\d{1,9}\) -?\d{1,9} x -?\d{1,9}\z/ }],
  ['the dpi', sub {
     $_[0] =~ /^dpi (\d{1,9}) \((\d{1,9}) %\)\z/ && $2 == int($1 * 100 / 96) or return 0;
     my $scale = $2;
     hinders("the display is scaled to $scale %, ") if $1 != 96;
     1 }],
  ['the code page', sub {
     $_[0] =~ /^code page (\d{1,10})\z/ or return 0;
     hinders("the ANSI code page is $1, ") if $1 != 1252;
     1 }],
  ['the mouse buttons', sub {
     $_[0] =~ /^mouse buttons swapped (yes|no)\z/ or return 0;
     hinders('the mouse buttons are swapped, ') if $1 eq 'yes';
     1 }],
  ['the default button', sub {
     $_[0] =~ /^snap to default button (yes|no)\z/ or return 0;
     hinders("the cursor snaps to a box's default button, ") if $1 eq 'yes';
     1 }],
);

# The verdicts: one record per part of the head, by name.
my %part;
my $next = 0;      # the head's next part without a verdict
my @missed;        # parts passed over by a later verdict
my $listed;        # the part whose listing the lines below its verdict are
my $contained;     # the containment line
my @failed;

# A verdict line's own words: whether it is whole, and whether its
# verdict is the one the runner gives for them.
sub verdict {
  my ($mark, $name, $body, $line) = @_;
  my $p = { name => $name, verdict => $mark, line => $line, started => 1, listing => Digest::MD5->new,
            listed => 0, shown => [], shownBytes => 0 };
  $part{$name} = $p;
  # A part that needs a newer Windows than the head's is not run: n/a,
  # or failed with that as its listing where the run is strict.
  if ($body eq 'needs Windows Vista or later' && $mark eq ($strict ? 'FAIL' : 'n/a')) {
    $p->{started} = 0;
    $p->{unstarted} = $strict ? "$StrictFailure\n" : '';
    at("the verdict $mark for $name, which runs on the head's Windows")
      unless $needs{$name} == 6 && $windows >= 1 && $windows < 6;
    return $p;
  }
  if ($mark eq 'n/a') {
    $p->{broken} = 1;
    at("the verdict n/a for $name, which the runner gives only to a part that needs a newer Windows"
       . ($strict ? ', and not in a strict run' : ''));
    return $p;
  }
  if ($body =~ /^\S+\.exe could not be started \(error \d{1,10}\)\z/) {
    $p->{started} = 0;
    $p->{unstarted} = '';
    at("the verdict $mark for $name, which could not be started") unless $mark eq 'FAIL';
    return $p;
  }
  my $cases = $kind{$name} eq 'cases';
  my $ending = $body;
  if ($cases) {
    unless ($body =~ /^(\d+) ok, (\d+) failed, (\d+) n\/a, (.*)\z/) {
      $p->{broken} = 1;
      at("the verdict line of $name is not one a run writes");
      return $p;
    }
    $ending = $4;
    my @counts = map { number($_, 999999, 'count') } $1, $2, $3;
    if (grep { !defined } @counts) { $p->{broken} = 1; return $p }
    @$p{qw(passed failed na)} = @counts;
    at("the verdict line of $name counts n/a cases in a strict run, which fails them") if $strict && $counts[2];
  }
  unless ($ending =~ /^(?:exit code (\d+)(; left running, and ended by the runner: \S.*)?|did not end within \d{1,9} s) \(\d{1,9}\.\d s\)\z/) {
    $p->{broken} = 1;
    at("the verdict line of $name is not one a run writes");
    return $p;
  }
  $p->{timedOut} = !defined $1;
  my $exit = defined $1 ? number($1, 4294967295, 'exit code') : 0;
  if (!defined $exit) { $p->{broken} = 1; return $p }
  $p->{exit} = $exit;
  # A part of cases that failed none of them, yet did not exit 0, is
  # judged by its output's closing count below.
  my $fails = ($cases ? $p->{failed} > 0 : $exit != 0) || $p->{timedOut} || defined $2;
  $p->{byCount} = $cases && !$fails && $exit != 0;
  if (!$p->{byCount} && ($mark eq 'FAIL') != $fails) {
    $p->{broken} = 1;
    at("the verdict $mark for $name disagrees with its own line");
  }
  return $p;
}

# The parts' output: what the section being read shows.
my $outputs = 0;   # sections begun
my $section;       # its part's record
my %seen;          # of the section: ok, FAIL, n/a lines; lines; GoogleTest's counts;
                   # the part's closing count; its failing and voided cases
my $expected;      # the listing the runner makes of it, as far as it goes
my $failing;       # within a failing case's lines
my @last;          # its last lines, as a failure that named no case lists them
my $LastLines = 12;

sub open_section {
  my ($p) = @_;
  $section = $p;
  %seen = (ok => 0, FAIL => 0, 'n/a' => 0, lines => 0, cases => [], caseBytes => 0);
  $expected = Digest::MD5->new;
  $failing = 0;
  @last = ();
}

# The section read whole: its part's verdict must say what it shows, and
# the listing above be what the runner makes of it.
sub close_section {
  my $p = $section;
  my $name = $p->{name};
  undef $section;
  return if $p->{broken};
  if (!$p->{started}) {
    at("the output of $name holds lines, yet $name did not run") if $seen{lines};
    at("the listing under the verdict of $name is not the runner's for a part that did not run")
      if Digest::MD5::md5_hex($p->{unstarted}) ne $p->{listing}->hexdigest;
    return;
  }
  if ($kind{$name} eq 'cases') {
    my @said = @$p{qw(passed failed na)};
    my @shows = @seen{qw(ok FAIL n/a)};
    at("the output of $name shows $shows[0] ok, $shows[1] failed, $shows[2] n/a; its verdict says "
       . "$said[0] ok, $said[1] failed, $said[2] n/a") if "@said" ne "@shows";
    closing_count($p);
  } elsif ($p->{verdict} eq 'ok') {
    at("the output of $name does not end with GoogleTest's count of every test it ran passed")
      unless defined $seen{passed} && $seen{last} && defined $seen{ran} && defined $seen{running}
        && $seen{passed} == $seen{ran} && $seen{ran} == $seen{running} && !$seen{gtestFailed}
        && $seen{passed} == ($seen{run} // 0) && $seen{passed} == ($seen{passedOne} // 0);
  }
  return unless $p->{verdict} eq 'FAIL';
  if ($p->{timedOut} || ($p->{failed} // 0) == 0) {
    $expected->add("its last lines:\n");
    $expected->add("$_\n") for @last;
  }
  at("the listing under the verdict of $name is not what its output shows failed")
    if $expected->hexdigest ne $p->{listing}->hexdigest;
}

# The part's own closing count, its output's last line, against its case
# lines and its verdict: every case it counts is one of its ok or FAIL
# lines, or one that the runner turned n/a (or, strict, failed) for a
# reason the head gives, and the failed ones it names are its FAIL lines
# and some of those, in their order. A part that ended by itself with exit
# code 0 or 1 wrote it; a part that failed no case exits 0; a part that
# failed no case the runner left judged exits 1 and passes.
sub closing_count {
  my ($p) = @_;
  my $name = $p->{name};
  my $count = $seen{count};
  return if $seen{tooMany};
  if (!defined $count) {
    at("the output of $name does not end with its closing count")
      unless $p->{timedOut} || $p->{exit} > 1 || $seen{tooMany};
    at("the verdict ok for $name, which exited $p->{exit} with no closing count") if $p->{byCount} && $p->{verdict} eq 'ok';
    return;
  }
  my ($passed, $failed, $names) = @$count;
  my @cases = @{$seen{cases}};
  my $voided = grep { !$_->[1] } @cases;
  my $pattern = join '', map { my $q = quotemeta "; $_->[0]"; $_->[1] ? $q : "($q)?" } @cases;
  my $named = $names eq '' ? '' : '; ' . substr($names, 2);
  my $matched = -1;
  if ($named =~ /^$pattern\z/) { $matched = @cases - $voided + grep { defined } @{^CAPTURE} }
  if ($passed + $failed != $seen{ok} + @cases || $matched != $failed) {
    at("the closing count of $name, $passed passed, $failed failed, is not what its case lines show"
       . ($voided ? " ($voided cases that cannot judge here among them)" : ''));
    return;
  }
  return if $p->{timedOut};
  if ($p->{exit} != ($failed ? 1 : 0) && !($failed && $p->{exit} > 1)) {
    at("the exit code $p->{exit} of $name disagrees with its closing count, $failed failed");
    return;
  }
  my $fails = $p->{exit} != 0 && !($p->{exit} == 1 && $seen{FAIL} == 0 && $failed > 0);
  at("the verdict $p->{verdict} for $name disagrees with its closing count, $failed failed, all of them "
     . 'cases that cannot judge here') if $p->{byCount} && ($p->{verdict} eq 'FAIL') != $fails;
}

# The line of the report that an offset of a run of lines starting at line
# FIRST lies in.
sub line_at { my ($body, $offset, $first) = @_; $first + (substr($body, 0, $offset) =~ tr/\n//) }

# A run of whole lines, each with its line end, that all begin with the
# indent of the listing or of the output being read: each check is one
# pattern over the whole run, so that a report of many short lines reads
# as fast as one of few long ones.
sub run_lines {
  my ($body) = @_;
  my $first = $n + 1;
  my $lines = ($body =~ tr/\n//);
  $n += $lines;
  # Every line end taken off as the first line's, one pattern at a time.
  my $raw = $body;
  if ($crlf ? ($body =~ s/\r\n/\n/g) < $lines : index($body, "\r\n") >= 0) {
    $raw =~ ($crlf ? qr/(?<!\r)\n/ : qr/\r\n/);
    problem('line ' . line_at($raw, $-[0], $first) . ": a line end other than the first line's");
  }
  if ($state eq 'listing') {
    my $p = $listed;
    if ($p->{verdict} ne 'FAIL') {
      problem("line $first: a listing under the verdict $p->{verdict} of $p->{name}");
      return;
    }
    (my $listing = $body) =~ s/^    //mg;
    $p->{listing}->add($listing);
    $p->{listed} += $lines;
    if ($p->{shownBytes} < $ShownListing) {
      my $kept = substr($body, 0, $ShownListing - $p->{shownBytes});
      $kept = substr($kept, 0, rindex($kept, "\n") + 1) if $kept =~ /\n/;
      push @{$p->{shown}}, split /\n/, $kept;
      $p->{shownBytes} += length $kept;
    }
    return;
  }
  my $name = $section->{name};
  $seen{lines} += $lines;
  my $start = length $body;
  for (1 .. $LastLines) { last if $start == 0; $start = rindex($body, "\n", $start - 2) + 1 }
  push @last, map { substr($_, 2) } split /\n/, substr($body, $start);
  splice @last, 0, @last - $LastLines if @last > $LastLines;
  my $lastLine = $last[-1];
  if ($kind{$name} ne 'cases') {
    while ($body =~ /^  (\[[^\n]*)\n/mg) {
      my $l = $1;
      if ($l =~ /^\[==========\] Running (\d{1,6}) tests? from \d{1,6} test suites?\.\z/) { $seen{running} = $1 }
      elsif ($l =~ /^\[==========\] (\d{1,6}) tests? from \d{1,6} test suites? ran\. \(\d{1,10} ms total\)\z/) { $seen{ran} = $1 }
      elsif ($l =~ /^\[  PASSED  \] (\d{1,6}) tests?\.\z/) { $seen{passed} = $1 }
      elsif ($l =~ /^\[  FAILED  \]/) { $seen{gtestFailed} = 1 }
      elsif ($l =~ /^\[ RUN      \] /) { ++$seen{run} }
      elsif ($l =~ /^\[       OK \] /) { ++$seen{passedOne} }
    }
    $seen{last} = $lastLine =~ /^\[  PASSED  \] /;
    return;
  }
  problem("line $first: the output of $name goes on after its closing count") if defined $seen{count};
  if (index($body, ' passed, ') >= 0) {
    while ($body =~ /^  (\d{1,6}) passed, (\d{1,6}) failed(: [^\n]*)?\n/mg) {
      if (pos($body) < length $body) {
        problem('line ' . line_at($body, $-[0], $first) . ": a closing count before the end of the output of $name");
        next;
      }
      $seen{count} = [$1, $2, $3 // ''];
    }
  }
  # The failing cases and those that cannot judge here for a reason the
  # head gives, in their order, for the closing count; no more than its
  # line can name and a run's parts hold.
  my $voidedBy = @voiding ? join('|', @voiding) : undef;
  while ($body =~ /^  (FAIL  |n\/a   )([^\n]*)\n/mg) {
    my ($mark, $case) = ($1, $2);
    my $judged = $mark eq 'FAIL  ' && $case =~ s/ \(\d{1,10} ms\)\z//;
    next unless $judged || (defined $voidedBy && $case =~ s/^(.*?): (?:$voidedBy).*\z/$1/s);
    $seen{caseBytes} += length($case) + 2;
    if ($seen{caseBytes} > $LongestLine * 4) {
      problem("line $first: more failing or voided cases in the output of $name than a closing count can name") unless $seen{tooMany}++;
      last;
    }
    push @{$seen{cases}}, [$case, $judged];
  }
  for my $mark (['ok', qr/^  ok {4}/m], ['FAIL', qr/^  FAIL {2}/m], ['n/a', qr/^  n\/a {3}/m]) {
    my $count = 0;
    ++$count while $body =~ /$mark->[1]/g;
    $seen{$mark->[0]} += $count;
  }
  # A case that cannot judge here, failed by a strict run, has no time.
  my $untimed = $strict ? qr/^  ok {4}(?![^\n]* \(\d{1,10} ms\)\n)/m
                        : qr/^  (?:ok {4}|FAIL {2})(?![^\n]* \(\d{1,10} ms\)\n)/m;
  if ($seen{ok} + $seen{FAIL} && $body =~ $untimed) {
    problem('line ' . line_at($body, $-[0], $first) . ": a case line of $name without the time it took");
  }
  # The failing cases with their details, as the runner lists them; a
  # failing case's details may go on in the next run.
  my $failures = '';
  my $failingAtEnd = 0;
  pos($body) = 0;
  if ($failing && $body =~ /\G((?: {8}[^\n]*\n)+)/gc) {
    $failures = $1;
    $failingAtEnd = pos($body) == length $body;
  }
  while ($body =~ /^(  FAIL {2}[^\n]*\n(?: {8}[^\n]*\n)*)/mg) {
    $failures .= $1;
    $failingAtEnd = pos($body) == length $body;
  }
  $failures =~ s/^  //mg;
  $expected->add($failures);
  $failing = $failingAtEnd;
}

# One line of the report, its line end taken off; undef for one too long
# to hold.

sub line {
  my ($t, $length) = @_;
  ++$n;
  if (!defined $t) {
    lost("$length bytes long, longer than any line a run writes");
    return;
  }
  $crlf = $t =~ /\r\z/ if $n == 1;
  if ($crlf) {
    at('a line end other than the first line\'s') unless $t =~ s/\r\z//;
  } elsif ($t =~ /\r\z/) {
    at('a line end other than the first line\'s');
  }

  if ($state eq 'listing') { $state = 'verdicts' }
  if ($state eq 'output') {
    close_section();
    $state = 'outputs';
  }

  if ($state eq 'title') {
    if ($t ne 'Zelvimo test kit report') { lost('not the head of a test kit report'); return }
    $state = 'version';
    return;
  }
  if ($state eq 'version') {
    $state = 'desktop';
    if ($t =~ /^kit version ([0-9a-f]{40}(?:\+changes)?)\z/) {
      $version = $1;
      push @headShown, $t;
      return;
    }
    at('no kit version: the report of an older kit, or not one a run writes');
  }
  if ($state eq 'desktop') {
    my ($what, $matches) = @{$Desktop[$desktop]};
    if (!$matches->($t)) { lost("not the head's line of $what"); return }
    push @headShown, $t;
    $state = 'hindrances' if ++$desktop == @Desktop;
    return;
  }
  if ($state eq 'hindrances') {
    if ($t =~ /^cannot judge here: (.*)\z/s) {
      my $reason = $1;
      if (!@hindrances || $reason !~ $hindrances[0]) { lost("a reason not to judge that the desktop above does not give"); return }
      shift @hindrances;
      push @headShown, $t;
      return;
    }
    if (@hindrances) { lost('a reason not to judge missing, which the desktop above gives'); return }
    if ($t !~ /^parts:((?: [^ ]+)+)\z/) { lost('no list of the parts asked for'); return }
    my $last = -1;
    for my $name (split ' ', $1) {
      if (!defined $rank{$name}) { lost('no part of the kit is named ' . quoted($name)); return }
      if ($rank{$name} <= $last) {
        lost(grep({ $_ eq $name } @parts) ? "the part $name named twice" : "the parts named out of the runner's order");
        return;
      }
      $last = $rank{$name};
      push @parts, $name;
    }
    $state = 'strict';
    return;
  }
  if ($state eq 'strict') {
    if ($t !~ /^strict (yes|no)\z/) { lost('no line saying whether the run was strict'); return }
    $strict = $1 eq 'yes';
    push @headShown, $t;
    $state = 'title of the verdicts';
    return;
  }
  if ($state eq 'title of the verdicts') {
    if ($t ne '=== verdicts') { lost('no title of the verdicts after the list of parts'); return }
    $state = 'verdicts';
    return;
  }
  if ($state eq 'verdicts') {
    if ($t =~ /^(ok {4}|FAIL {2}|n\/a {3})([^ :]+): (.*)\z/s) {
      my ($mark, $name, $body) = ($1, $2, $3);
      $mark =~ s/ +\z//;
      my ($i) = grep { $parts[$_] eq $name } 0 .. $#parts;
      if (defined $contained) { lost('a verdict after the containment line'); return }
      if (!defined $i) { lost("a verdict for $name, which the head does not name"); return }
      if ($i < $next) { lost("a second verdict for $name, or one out of the head's order"); return }
      push @missed, @parts[$next .. $i - 1];
      $next = $i + 1;
      my $p = verdict($mark, $name, $body, $t);
      push @failed, $name if $mark eq 'FAIL';
      $listed = $p;
      $state = 'listing';
      return;
    }
    if ($t =~ /^=== containment (.*)\z/s && !defined $contained) {
      $contained = $1;
      lost('not a containment the runner names')
        unless $contained =~ /^(?:job object|process tree \(a job (?:object|of its own) refused, error \d{1,10}\))\z/;
      return;
    }
    if ($t =~ /^=== not run, the run's limit of \d{1,6} s reached: (.*)\z/s) {
      problem(substr($t, 4));
      at('the parts not run are not those without a verdict') if $1 ne join(', ', @missed, @parts[$next .. $#parts]);
      $state = 'not run';
      return;
    }
    if ($t =~ /^=== (\S+) passed, (\S+) failed, (\S+) n\/a\z/) {
      my @counts = map { number($_, 999999, 'count') } $1, $2, $3;
      my @verdicts = map { my $v = $_; scalar grep { $part{$_}{verdict} eq $v } keys %part } qw(ok FAIL n/a);
      at('the counts disagree with the ' . keys(%part) . ' verdicts above them')
        if !grep({ !defined } @counts) && "@counts" ne "@verdicts";
      my @none = (@missed, @parts[$next .. $#parts]);
      problem('no verdict for ' . join(', ', @none)) if @none;
      my $started = grep { $_->{started} } values %part;
      if (!defined $contained ? $started : !$started && $contained !~ /^process tree \(a job object /) {
        at('the containment line ' . ($started ? 'missing, though a part ran' : 'written, though no part ran'));
      }
      $state = 'outputs';
      return;
    }
    lost('neither a verdict, nor a listing under a FAIL, nor the count of the verdicts');
    return;
  }
  if ($state eq 'outputs') {
    if ($t =~ /^=== output of (.*)\z/s) {
      my $name = $1;
      if ($outputs >= @parts || $name ne $parts[$outputs]) {
        lost('the output of ' . quoted($name) . ($outputs < @parts ? " where that of $parts[$outputs] is due" : ' past every part of the head'));
        return;
      }
      ++$outputs;
      open_section($part{$name} // { name => $name, broken => 1 });
      $state = 'output';
      return;
    }
    if ($t =~ /^=== the run finished: (\S+) parts\z/) {
      my $count = number($1, 999999, 'count');
      problem('no output of ' . join(', ', @parts[$outputs .. $#parts])) if $outputs < @parts;
      at("the end line counts $count parts, the head names " . @parts) if defined $count && $count != @parts;
      $state = 'finished';
      return;
    }
    lost('neither a part\'s output nor the end of the run');
    return;
  }
  if ($state eq 'not run') { lost('a line after the run stopped'); return }
  if ($state eq 'finished') { lost('a line after the end line'); return }
}

# The report read in blocks and cut into lines, so that neither a long
# line nor a long report is ever held whole; a run of listing or output
# lines goes to run_lines whole.
my ($carry, $long, $Block) = ('', 0, 1 << 22);
while (!$stopped) {
  my $got = sysread($in, my $block, $Block);
  if (!defined $got) { problem("the report cannot be read: $!"); last }
  last if $got == 0;
  if ($long) {
    my $end = index($block, "\n");
    if ($end < 0) { $long += $got; next }
    line(undef, $long + $end);
    $long = 0;
    $block = substr($block, $end + 1);
  }
  my $whole = $carry . $block;
  my $cut = rindex($whole, "\n");
  $carry = substr($whole, $cut + 1);
  my $pos = 0;
  while ($pos <= $cut && !$stopped) {
    my $indent = $state eq 'output' ? '  ' : $state eq 'listing' ? '    ' : '';
    if ($indent ne '' && substr($whole, $pos, length $indent) eq $indent) {
      pos($whole) = $pos;
      my $end = $whole =~ /\n(?!$indent)/g ? pos($whole) : $cut + 1;
      $end = $cut + 1 if $end > $cut + 1;
      my $body = substr($whole, $pos, $end - $pos);
      if ($body =~ /^[^\n]{$LongestLine}[^\n]/m) {
        $end = $pos + $-[0];
        $body = substr($body, 0, $-[0]);
      }
      if ($end > $pos) {
        run_lines($body);
        $pos = $end;
        next;
      }
    }
    my $nl = index($whole, "\n", $pos);
    $nl - $pos > $LongestLine ? line(undef, $nl - $pos) : line(substr($whole, $pos, $nl - $pos));
    $pos = $nl + 1;
  }
  if (length $carry > $LongestLine) { $long = length $carry; $carry = '' }
}
if (!$stopped && ($long || length $carry)) {
  ++$n;
  problem('the last line is cut short, without its line end');
}
# What a cut report lacks.
if ($n == 0) {
  problem('the report is empty');
} elsif ($state ne 'finished' && $state ne 'not run') {
  if (!$stopped) {
    problem('no head of a test kit report') if $state eq 'title';
    problem('no list of the parts asked for') if $state =~ /^(?:version|desktop|hindrances)\z/;
    problem('no line saying whether the run was strict') if $state eq 'strict';
    my @none = (@missed, @parts[$next .. $#parts]);
    if ($state eq 'verdicts' || $state eq 'listing') {
      problem('no verdict for ' . join(', ', @none)) if @none;
      problem('no count of the verdicts');
    }
  }
  problem('no end line of a finished run');
}

if (@headShown) {
  out('the kit, the platform and the desktop, as the report names them:');
  out("  $_") for @headShown;
}
# The kit's version against the reader's own checkout, where it has one.
if (defined $version) {
  open(my $quiet, '>&', \*STDERR);
  open(STDERR, '>', '/dev/null');
  my $head = '';
  if (open(my $git, '-|', 'git', '-C', dirname($0), 'rev-parse', '-q', '--verify', 'HEAD')) {
    $head = <$git> // '';
    close $git;
  }
  open(STDERR, '>&', $quiet);
  chomp $head;
  (my $built = $version) =~ s/\+changes\z//;
  out("kit-report: the reader's checkout is at $head, not at the kit's version $built")
    if $head =~ /^[0-9a-f]{40}\z/ && $head ne $built;
}
my @read = grep { $part{$_} } @parts;
if (@read) {
  out('the verdicts:');
  out("  $part{$_}{line}") for @read;
}
my @listings = grep { $part{$_}{verdict} eq 'FAIL' } @read;
if (@listings) {
  out('what failed on the platform:');
  for my $p (map { $part{$_} } @listings) {
    out("  $p->{line}");
    out("  $_") for @{$p->{shown}};
    my $more = $p->{listed} - @{$p->{shown}};
    out("      ... and $more more lines") if $more > 0;
  }
}
my $judged = grep { $_->{started} && $_->{verdict} ne 'n/a'
                    && ($kind{$_->{name}} eq 'gtest' || ($_->{passed} // 0) + ($_->{failed} // 0) > 0) } values %part;
if ($problemCount) {
  my $more = $problemCount > $ShownProblems ? '; and ' . ($problemCount - $ShownProblems) . ' more' : '';
  out('kit-report: INCOMPLETE: ' . join('; ', @problems) . $more . (@failed ? '; failed so far: ' . join(', ', @failed) : ''));
  exit 3;
}
if (@failed) { out('kit-report: ' . @parts . ' parts, failed: ' . join(', ', @failed)); exit 1 }
if (!$judged) { out('kit-report: NOT CLEAN: ' . @parts . ' parts, none failed, and none judged a case: every one n/a'); exit 4 }
out('kit-report: ' . @parts . ' parts, none failed');
exit 0;
