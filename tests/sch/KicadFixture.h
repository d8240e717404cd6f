// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small KiCad designs written for the tests in the form of each release: 6.0 (ids on
// fields, designators in the root's symbol_instances), 7.0 (instances per symbol, bare
// "hide"), 8.0 (one token a line, tabs, (hide yes) in effects), 9.0 ((hide yes) on the
// field).

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace korvet::test {

struct KiField {
  std::string name;
  std::string value;  // as written in the file (already escaped)
  bool hidden = false;
};

struct KiSymbol {
  std::string lib;
  std::string uuid;
  int unit = 1;
  bool inBom = true;
  std::vector<KiField> fields;
  // Designator per sheet path ("/root/sheet..."), the Reference field holds the first.
  std::vector<std::pair<std::string, std::string>> refs;
};

struct KiSheet {
  std::string uuid;
  std::string file;
};

class KiFile {
 public:
  KiFile(int version, std::string uuid) : v_(version), uuid_(std::move(uuid)) {}

  // The text of the file; `legacy` holds the symbol_instances of a KiCad 6 root
  // (path without the root uuid, designator, unit, value).
  std::string text(
      const std::vector<KiSymbol>& symbols, const std::vector<KiSheet>& sheets,
      const std::vector<std::tuple<std::string, std::string, int, std::string>>& legacy = {}) const {
    std::string s;
    if (tabs()) {
      s = "(kicad_sch\n\t(version " + std::to_string(v_) +
          ")\n\t(generator \"eeschema\")\n\t(generator_version \"8.0\")\n\t(uuid \"" + uuid_ +
          "\")\n\t(paper \"A4\")\n\t(lib_symbols\n\t\t(symbol \"Device:R\"\n\t\t\t(property \"Reference\" "
          "\"R\"\n\t\t\t\t(at 0 0 0)\n\t\t\t)\n\t\t)\n\t)\n";
    } else {
      s = "(kicad_sch (version " + std::to_string(v_) + ") (generator eeschema)\n\n  (uuid " + uuid_ +
          ")\n\n  (paper \"A4\")\n\n  (lib_symbols\n    (symbol \"Device:R\" (in_bom yes) (on_board yes)\n"
          "      (property \"Reference\" \"R\" (at 0 0 0)\n        (effects (font (size 1.27 1.27)))\n      "
          ")\n"
          "    )\n  )\n\n";
    }
    for (const KiSymbol& sym : symbols) s += symbol(sym);
    for (const KiSheet& sh : sheets) s += sheet(sh);
    if (!legacy.empty()) {
      s += "\n  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n\n  (symbol_instances\n";
      for (const auto& [path, ref, unit, value] : legacy) {
        s += "    (path \"" + path + "\"\n      (reference \"" + ref + "\") (unit " + std::to_string(unit) +
             ") (value \"" + value + "\") (footprint \"\")\n    )\n";
      }
      s += "  )\n";
    }
    s += tabs() ? ")\n" : ")\n";
    return s;
  }

 private:
  bool tabs() const { return v_ >= 20231120; }
  bool ids() const { return v_ < 20230121; }

  std::string field(const KiField& f, int id, const std::string& in) const {
    if (!tabs()) {
      std::string s = in + "(property \"" + f.name + "\" \"" + f.value + "\"";
      if (ids()) s += " (id " + std::to_string(id) + ")";
      s += " (at 100 50 0)\n" + in + "  (effects (font (size 1.27 1.27))" + (f.hidden ? " hide" : "") +
           ")\n" + in + ")\n";
      return s;
    }
    const bool onField = v_ >= 20250114;
    std::string s = in + "(property \"" + f.name + "\" \"" + f.value + "\"\n" + in + "\t(at 100 50 0)\n";
    if (f.hidden && onField) s += in + "\t(hide yes)\n";
    s += in + "\t(effects\n" + in + "\t\t(font\n" + in + "\t\t\t(size 1.27 1.27)\n" + in + "\t\t)\n";
    if (f.hidden && !onField) s += in + "\t\t(hide yes)\n";
    s += in + "\t)\n" + in + ")\n";
    return s;
  }

  std::string symbol(const KiSymbol& sym) const {
    std::vector<KiField> fields;
    fields.push_back({"Reference", sym.refs.empty() ? "?" : sym.refs.front().second, false});
    for (const KiField& f : sym.fields) fields.push_back(f);
    std::string s;
    if (!tabs()) {
      s = "  (symbol (lib_id \"" + sym.lib + "\") (at 100 50 0) (unit " + std::to_string(sym.unit) +
          ")\n    (in_bom " + (sym.inBom ? "yes" : "no") + ") (on_board yes)" + (ids() ? "" : " (dnp no)") +
          "\n    (uuid " + sym.uuid + ")\n";
      for (std::size_t i = 0; i < fields.size(); ++i) s += field(fields[i], static_cast<int>(i), "    ");
      s += "    (pin \"1\" (uuid 00000000-0000-0000-0000-0000000000aa))\n";
      if (!ids()) {
        s += "    (instances\n      (project \"demo\"\n";
        for (const auto& [path, ref] : sym.refs) {
          s += "        (path \"" + path + "\"\n          (reference \"" + ref + "\") (unit " +
               std::to_string(sym.unit) + ")\n        )\n";
        }
        s += "      )\n    )\n";
      }
      return s + "  )\n\n";
    }
    s = "\t(symbol\n\t\t(lib_id \"" + sym.lib + "\")\n\t\t(at 100 50 0)\n\t\t(unit " +
        std::to_string(sym.unit) + ")\n\t\t(exclude_from_sim no)\n\t\t(in_bom " + (sym.inBom ? "yes" : "no") +
        ")\n\t\t(on_board yes)\n\t\t(dnp no)\n\t\t(uuid \"" + sym.uuid + "\")\n";
    for (const KiField& f : fields) s += field(f, 0, "\t\t");
    s += "\t\t(pin \"1\"\n\t\t\t(uuid \"00000000-0000-0000-0000-0000000000aa\")\n\t\t)\n";
    s += "\t\t(instances\n\t\t\t(project \"demo\"\n";
    for (const auto& [path, ref] : sym.refs) {
      s += "\t\t\t\t(path \"" + path + "\"\n\t\t\t\t\t(reference \"" + ref + "\")\n\t\t\t\t\t(unit " +
           std::to_string(sym.unit) + ")\n\t\t\t\t)\n";
    }
    return s + "\t\t\t)\n\t\t)\n\t)\n";
  }

  std::string sheet(const KiSheet& sh) const {
    const std::string fileField = v_ < 20230121 ? "Sheet file" : "Sheetfile";
    const std::string nameField = v_ < 20230121 ? "Sheet name" : "Sheetname";
    if (!tabs()) {
      return "  (sheet (at 150 50) (size 20 10)\n    (uuid " + sh.uuid + ")\n    (property \"" + nameField +
             "\" \"S\" (at 150 49 0)\n      (effects (font (size 1.27 1.27)))\n    )\n    (property \"" +
             fileField + "\" \"" + sh.file +
             "\" (at 150 61 0)\n      (effects (font (size 1.27 1.27)))\n    )\n  )\n\n";
    }
    return "\t(sheet\n\t\t(at 150 50)\n\t\t(size 20 10)\n\t\t(uuid \"" + sh.uuid + "\")\n\t\t(property \"" +
           nameField + "\" \"S\"\n\t\t\t(at 150 49 0)\n\t\t)\n\t\t(property \"" + fileField + "\" \"" +
           sh.file + "\"\n\t\t\t(at 150 61 0)\n\t\t)\n\t)\n";
  }

  int v_;
  std::string uuid_;
};

}  // namespace korvet::test
