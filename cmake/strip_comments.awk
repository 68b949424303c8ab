# The comment stripper the source checks share (check_message_casts.sh,
# check_input_casts.sh): loaded before a check's own rules, it sets `text` to
# the current line without its comments. A block comment may span lines;
# every file starts outside one.
FNR == 1 { inBlock = 0 }
{
  line = $0
  text = ""
  while (line != "") {
    if (inBlock) {
      end = index(line, "*/")
      if (!end) { line = ""; break }
      line = substr(line, end + 2); inBlock = 0
    } else {
      open = index(line, "/*"); slash = index(line, "//")
      if (slash && (!open || slash < open)) { text = text substr(line, 1, slash - 1); line = ""; break }
      if (!open) { text = text line; line = ""; break }
      text = text substr(line, 1, open - 1); line = substr(line, open + 2); inBlock = 1
    }
  }
}
