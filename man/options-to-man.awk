# awk -f options-to-man.awk HELP TEMPLATE: prints TEMPLATE with its lines
#   .\" The options of --help go here.
#   .\" The paragraphs after the options of --help go here.
# replaced by the option entries of the help text HELP, and by the prose that follows them, in
# man markup. In HELP an option line is indented by at most eight blanks and starts with "-":
# its names ("-o, --output"), then its value if any ("FILE", "bmp|png"), then, after two
# blanks or more, what it does. Deeper lines go on with the entry above; a line of capitals
# and "_" in the same place names an operand; a blank line or an unindented one ends the
# entries, and an unindented line ending in ":" just before an option line heads a
# subsection. The first other unindented line after an option starts the prose: paragraphs
# apart by blank lines, where indented lines, such as the fields of a line of output, are
# shown as they stand.

function Indent(line)
{
    match(line, /^ */)
    return RLENGTH
}

# Escapes for roff. Every "-" of an option name is a minus sign, so that a name copied from
# the page works; a "-" inside a word of prose stays a hyphen.
function Roff(text,    out, i, c, before, inName)
{
    gsub(/\\/, "\\e", text)
    out = ""
    before = " "
    inName = 0
    for (i = 1; i <= length(text); ++i) {
        c = substr(text, i, 1)
        if (c == "-" && index(" (\"'[,;/=", before) > 0)
            inName = 1
        else if (c !~ /[-A-Za-z0-9]/)
            inName = 0
        out = out (c == "-" && inName ? "\\-" : c)
        before = c
    }
    if (out ~ /^[.']/)
        out = "\\&" out
    return out
}

# The value of an option: a list of fixed words a|b|c is set in bold, a placeholder in italics.
function Value(value,    words, count, i, out)
{
    if (index(value, "|") == 0)
        return "\\fI" Roff(value) "\\fR"
    count = split(value, words, "|")
    out = ""
    for (i = 1; i <= count; ++i)
        out = out (i > 1 ? "|" : "") "\\fB" Roff(words[i]) "\\fR"
    return out
}

# Where "default:" starts after a gap, or 0.
function DefaultColumn(line)
{
    return match(line, /[^ ]  +default:/) ? RSTART + RLENGTH - 8 : 0
}

# The help sets most defaults in a column on the right: there a default ends its line, and the
# next line goes on with the description. Anywhere else a default runs on into the next lines.
function RightColumn(    i, column, count, best)
{
    for (i = 1; i <= helpLines; ++i) {
        column = DefaultColumn(help[i])
        if (column > 0 && ++count[column] > count[best])
            best = column
    }
    return best
}

# text stands at offset + 1 in its help line.
function Describe(text, offset,    column)
{
    column = DefaultColumn(text)
    if (column > 0 && column + offset == rightColumn) {
        fixedDefault = substr(text, column)
        text = substr(text, 1, column - 1)
    }
    gsub(/  +default:/, "\n.br\ndefault:", text)
    gsub(/  +/, " ", text)
    sub(/^ /, "", text)
    sub(/ $/, "", text)
    description = description " " text
}

function Flush(    lines, count, i, line, written)
{
    if (head == "")
        return
    entries = entries ".TP\n" head "\n"
    count = split(description, lines, "\n")
    for (i = 1; i <= count; ++i) {
        line = lines[i]
        sub(/^ +/, "", line)
        sub(/ +$/, "", line)
        if (line == ".br" && written)
            entries = entries line "\n"
        else if (line != "" && line != ".br") {
            entries = entries Roff(line) "\n"
            written = 1
        }
    }
    if (fixedDefault != "")
        entries = entries (written ? ".br\n" : "") Roff(fixedDefault) "\n"
    head = ""
    description = ""
    fixedDefault = ""
}

function StartOption(line,    optionHead, text, names, name, gap, indent)
{
    indent = Indent(line)
    sub(/^ +/, "", line)
    gap = match(line, /  +/)
    optionHead = gap ? substr(line, 1, gap - 1) : line
    text = gap ? substr(line, gap) : ""
    names = ""
    while (match(optionHead, /^--?[A-Za-z0-9?][-A-Za-z0-9]*/)) {
        name = substr(optionHead, 1, RLENGTH)
        optionHead = substr(optionHead, RLENGTH + 1)
        names = names (names == "" ? "" : ", ") "\\fB" Roff(name) "\\fR"
        if (optionHead !~ /^, -/)
            break
        optionHead = substr(optionHead, 3)
    }
    # "--name=VALUE", "--name[=VALUE]" and "--name VALUE" alike.
    if (optionHead ~ /^\[/)
        head = names "[=" Value(substr(optionHead, 3, length(optionHead) - 3)) "]"
    else if (optionHead ~ /^[ =]/)
        head = names substr(optionHead, 1, 1) Value(substr(optionHead, 2))
    else
        head = names
    Describe(text, gap ? indent + gap - 1 : 0)
}

function IsOptionLine(line,    indent)
{
    indent = Indent(line)
    return line ~ /^ *-/ && indent > 0 && indent <= 8
}

function StartsProse(i)
{
    return seenOption && help[i] ~ /^[^ ]/ && !(help[i] ~ /:$/ && IsOptionLine(help[i + 1]))
}

function Entry(line,    indent)
{
    indent = Indent(line)
    if (IsOptionLine(line)) {
        seenOption = 1
        Flush()
        if (heading != "")
            entries = entries ".SS " Roff(heading) "\n"
        heading = ""
        StartOption(line)
        inEntries = 1
    } else if (inEntries && indent > 8) {
        Describe(line, 0)
    } else if (inEntries && indent > 0 && line ~ /^ *[A-Z][A-Z0-9_]*( |$)/) {
        Flush()
        StartOperand(line)
    } else {
        Flush()
        inEntries = 0
        heading = (line ~ /^[A-Za-z].*:$/) ? substr(line, 1, length(line) - 1) : ""
    }
}

function StartOperand(line,    gap, indent)
{
    indent = Indent(line)
    sub(/^ +/, "", line)
    gap = match(line, /  +/)
    head = "\\fI" Roff(gap ? substr(line, 1, gap - 1) : line) "\\fR"
    Describe(gap ? substr(line, gap) : "", gap ? indent + gap - 1 : 0)
}

# A field of capitals and "_" stands for a value, as in an option's head; the others are
# printed as they are.
function Fields(line,    fields, count, i, out)
{
    sub(/^ +/, "", line)
    count = split(line, fields, /  +/)
    out = ""
    for (i = 1; i <= count; ++i) {
        out = out (i > 1 ? "  " : "")
        out = out (fields[i] ~ /^[A-Z][A-Z0-9_]*$/ ? "\\fI" : "\\fB") Roff(fields[i]) "\\fR"
    }
    return out
}

function EndShown()
{
    if (shown)
        prose = prose ".fi\n.RE\n"
    shown = 0
}

function Prose(first,    i, line, blank)
{
    for (i = first; i <= helpLines; ++i) {
        line = help[i]
        if (line ~ /^ *$/) {
            blank = 1
            continue
        }
        if (blank || line !~ /^ /)
            EndShown()
        if (blank)
            prose = prose ".PP\n"
        blank = 0
        if (line ~ /^ /) {
            prose = prose (shown ? "" : ".RS\n.nf\n") Fields(line) "\n"
            shown = 1
        } else {
            prose = prose Roff(line) "\n"
        }
    }
    EndShown()
}

FILENAME == ARGV[1] {
    help[++helpLines] = $0
    next
}

FNR == 1 {
    rightColumn = RightColumn()
    for (i = 1; i <= helpLines && !StartsProse(i); ++i)
        Entry(help[i])
    Flush()
    Prose(i)
}

$0 == ".\\\" The options of --help go here." {
    printf "%s", entries
    placed = 1
    next
}

$0 == ".\\\" The paragraphs after the options of --help go here." {
    printf "%s", prose
    prosePlaced = 1
    next
}

{
    print
}

END {
    if (!placed || !prosePlaced) {
        missing = placed ? "paragraphs" : "options"
        print "options-to-man.awk: the template has no line for the " missing > "/dev/stderr"
        exit 1
    }
}
