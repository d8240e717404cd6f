// SPDX-License-Identifier: Apache-2.0
#pragma once
// One KiCad 5 schematic file (the line-based "EESchema Schematic File Version 2-4"
// format) held in memory: its bytes, the placed components ($Comp blocks) with their
// field lines, the sheets it places ($Sheet blocks) and its title block ($Descr).
// Field edits and added fields are kept beside the bytes and spliced in when the file
// is rendered, so every other byte (line ends included) comes out as it went in.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace korvet::kicad5 {

// The format versions of the KiCad 4 and 5 releases (KiCad 6 writes .kicad_sch).
inline constexpr int kOldestVersion = 2;
inline constexpr int kNewestVersion = 4;

// The title block comments KiCad 5 writes and reads (Comment1 to Comment4).
inline constexpr std::size_t kKicad5Comments = 4;

// The first line of every such file, followed by the version.
inline constexpr char kHeader[] = "EESchema Schematic File Version";

// A fault of the text: the line (1-based, 0 when none applies) and what it is.
struct LineFault {
  int line = 0;
  QString text;
};

// One field line "F n "text" orient x y size flags hjust vjust+italic+bold ["name"]".
// Fields 0 to 3 are Reference, Value, Footprint and Datasheet; from 4 on the line
// carries the field's name.
struct Field {
  int number = 0;
  QString name;
  QString value;            // escapes resolved
  int line = -1;            // index of its line; -1 for a field added here
  qsizetype valueFrom = 0;  // the quoted text in its line, quotes included
  qsizetype valueTo = 0;
  bool edited = false;
};

// "AR Path=... Ref=... Part=...": the designator and unit of the component for one use
// of a sheet that is used several times.
struct AltRef {
  QString path;  // "/sheet.../component" timestamps, upper case
  QString ref;
  int unit = 1;
};

struct Component {
  int line = 0;       // of "$Comp", 1-based
  QString libName;    // the symbol's name after the library's colon
  QString reference;  // the designator of field 0
  int unit = 1;
  QString timestamp;   // upper case
  QByteArray x = "0";  // the "P" position, where an added field is anchored
  QByteArray y = "0";
  std::vector<AltRef> altRefs;
  std::vector<Field> fields;  // in file order, then the added ones
  int lastLine = -1;          // the line after which added fields go
  int addedFrom = 0;          // fields from here on were added
};

// A sheet placed in this file: the file it shows (relative to this file's folder) and
// its timestamp, which names it in the paths of the components below it.
struct SheetRef {
  QString file;
  QString timestamp;  // upper case
  int line = 0;
};

// The $Descr block: what KiCad's page settings call the title block.
struct TitleBlock {
  QString title;
  QString date;
  QString rev;
  QString company;
  std::vector<QString> comments;  // Comment1, Comment2... in order; "" where absent
};

// One line of the $Descr block as the file holds it: "Comment2 "text"".
struct TitleLine {
  QByteArray key;           // Title, Date, Rev, Comp, Comment1...
  int line = -1;            // index of its line; -1 for a line added here
  qsizetype valueFrom = 0;  // the quoted text in its line, quotes included
  qsizetype valueTo = 0;
  QString value;
  bool edited = false;
};

class LegacySheet {
 public:
  // Reads the file text; std::nullopt with the line and the fault when it is not a
  // KiCad 5 schematic this link can read (a truncated file among them).
  static std::optional<LegacySheet> Parse(QByteArray bytes, LineFault* fault);

  int version() const { return version_; }
  const std::vector<Component>& components() const { return components_; }
  const std::vector<SheetRef>& sheets() const { return sheets_; }
  const TitleBlock& titleBlock() const { return title_; }

  // Sets the value of field `index` of component `comp`; false when it already held it.
  bool setField(int comp, int index, const QString& value);
  // Adds a hidden field after the component's last field line; the index of the new field.
  int addField(int comp, const QString& name, const QString& value);
  // Gives the title block's entry `key` (Title, Date, Rev, Comp, CommentN) the text
  // `value`; an entry the block lacks gets a line before $EndDescr. False when it held
  // the text already, or the file has no $Descr block.
  bool setTitleEntry(const QByteArray& key, const QString& value);
  bool modified() const { return modified_; }

  // The file as it is to be saved: the original bytes with the edits spliced in.
  QByteArray render() const;

  // A value as the format writes it: in quotes, with " and \ escaped.
  static QByteArray Quote(const QString& text);

 private:
  QByteArray lineEnd(int line) const;

  QByteArray bytes_;
  std::vector<qsizetype> lineStarts_;  // plus one past the end
  int version_ = 0;
  std::vector<Component> components_;
  std::vector<SheetRef> sheets_;
  TitleBlock title_;
  std::vector<TitleLine> titleLines_;
  int descrEnd_ = -1;  // the line of $EndDescr
  bool modified_ = false;
};

}  // namespace korvet::kicad5
