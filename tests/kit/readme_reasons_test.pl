#!/usr/bin/perl
# Keeps the kit's README.txt in step with the reasons for n/a that its
# parts can give: fails naming each reason that the sources give and the
# README lacks, and each that the README lists and no source gives.
#
#   readme_reasons_test.pl README.txt SOURCE_FOLDER...
#
# A reason is what a call of a function whose name begins with
# NotApplicable is given last: the text of its string literals, with <>
# wherever a piece is worked out at run time. A name given whole is
# followed to what it is set to in its function (or its file, or any
# file's top level), a call given whole to what that function returns.
# The README lists the reasons under "The reasons for n/a", each on a line
# of its own that begins with "- " (a longer one goes on indented), with
# <...> for what the desktop fills in.
use strict;
use warnings;

@ARGV >= 2 or die "usage: readme_reasons_test.pl README.txt SOURCE_FOLDER...\n";
my ($readme, @folders) = @ARGV;

my %files;  # path => text, comments blanked
for my $folder (@folders) {
    opendir(my $dir, $folder) or die "readme_reasons_test: cannot read $folder\n";
    for my $name (sort grep { /\.(cpp|h)$/ } readdir $dir) {
        open(my $in, '<', "$folder/$name") or die "readme_reasons_test: cannot read $folder/$name\n";
        local $/;
        $files{"$folder/$name"} = blank_comments(<$in>);
    }
}

# Comments become spaces, so that positions stay and no commented text is
# taken for code; string and character literals are left as they are.
sub blank_comments {
    my ($text) = @_;
    $text =~ s{("(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*')|//[^\n]*|/\*.*?\*/}
              {defined $1 ? $1 : ($& =~ s/[^\n]/ /gr)}gse;
    return $text;
}

# From an opening bracket at $open, the position of its closing one.
sub closing {
    my ($text, $open) = @_;
    my $depth = 0;
    pos($text) = $open;
    while ($text =~ /\G(?:"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*'|([(\[{])|([)\]}])|[^"'()\[\]{}]+)/gc) {
        $depth++ if defined $1;
        if (defined $2) {
            $depth--;
            return pos($text) - 1 if $depth == 0;
        }
    }
    die "readme_reasons_test: unbalanced brackets\n";
}

# An expression's pieces at its top level, split at the separator given.
sub split_top {
    my ($expr, $separator) = @_;
    my @pieces = ('');
    my $depth = 0;
    while ($expr =~ /\G("(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*'|[(\[{]|[)\]}]|.)/gsc) {
        my $token = $1;
        $depth++ if $token =~ /^[(\[{]$/;
        $depth-- if $token =~ /^[)\]}]$/;
        if ($depth == 0 && $token eq $separator) {
            push @pieces, '';
        } else {
            $pieces[-1] .= $token;
        }
    }
    s/^\s+|\s+$//g for @pieces;
    return @pieces;
}

sub unquote {
    my ($literal) = @_;
    my $text = join '', map { s/\\(.)/$1/gsr } $literal =~ /"((?:\\.|[^"\\])*)"/g;
    return $text;
}

# The function bodies of a file, as [start, end] of their braces: blocks at
# the top level but those of a namespace.
sub bodies {
    my ($text) = @_;
    my @found;
    my $at = 0;
    while ($text =~ /\G(?:"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*'|(\{)|[^"'{]+)/gc) {
        next unless defined $1;
        my $open = pos($text) - 1;
        my $before = substr($text, $at, $open - $at);
        next if $before =~ /\bnamespace\s*\w*\s*$/;
        my $close = closing($text, $open);
        push @found, [$open, $close];
        pos($text) = $close + 1;
        $at = $close + 1;
    }
    return @found;
}

# The expressions a name is set to: in the body at $where in $file if it
# is set there, else at its file's top level, else at any file's.
sub settings_of {
    my ($name, $file, $where) = @_;
    my $set = qr/\b\Q$name\E\s*(?:\[\s*\])?\s*=(?!=)\s*/;
    my @scopes;
    for my $body (bodies($files{$file})) {
        push @scopes, [$file, @$body] if $body->[0] <= $where && $where <= $body->[1];
    }
    my @exprs = expressions_in($set, @scopes);
    return @exprs if @exprs;
    for my $other ($file, sort grep { $_ ne $file } keys %files) {
        my $top = $files{$other};
        substr($top, $_->[0], $_->[1] - $_->[0] + 1) =~ s/[^\n]/ /g for bodies($top);
        @exprs = expressions_in($set, [$other, 0, length($top) - 1, $top]);
        return @exprs if @exprs;
    }
    return ();
}

# Each expression that the pattern's match begins, up to its statement's
# end, in each scope (file, start, end, and the text if not the file's).
sub expressions_in {
    my ($pattern, @scopes) = @_;
    my @found;
    for my $scope (@scopes) {
        my ($file, $start, $end, $text) = @$scope;
        my $part = substr($text // $files{$file}, $start, $end - $start + 1);
        while ($part =~ /$pattern/g) {
            my ($expr) = split_top(substr($part, pos($part)), ';');
            push @found, [$file, $start + pos($part), $expr];
        }
    }
    return @found;
}

# What a function returns, in each of its definitions.
sub returns_of {
    my ($name) = @_;
    my @found;
    for my $file (sort keys %files) {
        my $text = $files{$file};
        while ($text =~ /\b\Q$name\E\s*\(/g) {
            my $after = closing($text, pos($text) - 1) + 1;
            next unless substr($text, $after) =~ /^\s*(?:const\s*)?\{/;
            my $open = index($text, '{', $after);
            my $close = closing($text, $open);
            push @found, expressions_in(qr/\breturn\s+/, [$file, $open, $close]);
        }
    }
    return @found;
}

# The reasons an expression can give, each with <> for what is worked out
# at run time; "" (none) is no reason.
sub reasons {
    my ($file, $where, $expr, $depth) = @_;
    die "readme_reasons_test: $file: a reason followed too far\n" if $depth > 12;
    $expr =~ s/^\s+|\s+$//g;
    if ($expr =~ /^(?:std::string\s*)?\(?\s*([A-Za-z_]\w*)\s*\)?$/) {
        my @set = settings_of($1, $file, $where);
        return ('<>') unless @set;
        return map { reasons(@$_, $depth + 1) } @set;
    }
    if ($expr =~ /^([A-Za-z_]\w*)\s*\(/ && closing($expr, length($&) - 1) == length($expr) - 1) {
        my @returned = returns_of($1);
        return ('<>') unless @returned;
        return map { reasons(@$_, $depth + 1) } @returned;
    }
    my $reason = '';
    for my $piece (split_top($expr, '+')) {
        $reason .= $piece =~ /^(?:"(?:\\.|[^"\\])*"\s*)+$/ ? unquote($piece) : '<>';
    }
    $reason =~ s/(?:<>)+/<>/g;
    return $reason eq '' ? () : ($reason);
}

# Every reason the sources give, with the first place that gives it.
my %given;
for my $file (sort keys %files) {
    my $text = $files{$file};
    while ($text =~ /(\w*)\s*\bNotApplicable\w*\s*\(/g) {
        # A declaration or definition, after its type, names no reason.
        next if $1 ne '' && $1 ne 'return';
        my $open = pos($text) - 1;
        my $close = closing($text, $open);
        my $line = 1 + (substr($text, 0, $open) =~ tr/\n//);
        my $inside = substr($text, $open + 1, $close - $open - 1);
        my @arguments = split_top($inside, ',');
        $given{$_} //= "$file:$line" for reasons($file, $open, $arguments[-1], 0);
    }
}
die "readme_reasons_test: no reason for n/a found in the sources\n" unless %given;

# Every reason the README lists.
open(my $in, '<', $readme) or die "readme_reasons_test: cannot read $readme\n";
my (@listed, $section, $item);
while (my $line = <$in>) {
    $line =~ s/\r?\n$//;
    $line =~ s/^\x{EF}\x{BB}\x{BF}//;
    if ($line eq 'The reasons for n/a') { $section = 1; next }
    next unless $section;
    if ($line =~ /^- (.*)/) {
        push @listed, $1;
        $item = 1;
    } elsif ($item && $line =~ /^  +(\S.*)/) {
        $listed[-1] .= " $1";
    } elsif ($line eq '') {
        $item = 0;
    } elsif (@listed) {
        last;  # the next section
    }
}
my %listed = map { $_ => 1 } @listed;
my %normalised = map { (s/<[^>]*>/<>/gr =~ s/(?:<>)+/<>/gr) => $_ } keys %listed;

my $failed = 0;
for my $reason (sort keys %given) {
    next if exists $normalised{$reason};
    print "README.txt lacks the reason \"$reason\" ($given{$reason})\n";
    $failed = 1;
}
for my $reason (sort keys %normalised) {
    next if exists $given{$reason};
    print "README.txt lists \"$normalised{$reason}\", which no part gives\n";
    $failed = 1;
}
printf "%d reasons for n/a, each in README.txt and in the sources\n", scalar keys %given unless $failed;
exit $failed;
