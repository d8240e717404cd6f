// SPDX-License-Identifier: Apache-2.0
#include "naming/SiPrefix.h"

#include <array>

namespace korvet {

double SiPrefixFactor(QStringView prefix) {
  struct Prefix {
    QStringView text;
    double factor;
  };
  static constexpr std::array<Prefix, 18> kPrefixes{{{u"п", 1e-12},
                                                     {u"p", 1e-12},
                                                     {u"н", 1e-9},
                                                     {u"n", 1e-9},
                                                     {u"мк", 1e-6},
                                                     {u"u", 1e-6},
                                                     {u"µ", 1e-6},
                                                     {u"μ", 1e-6},
                                                     {u"м", 1e-3},
                                                     {u"m", 1e-3},
                                                     {u"к", 1e3},
                                                     {u"К", 1e3},
                                                     {u"k", 1e3},
                                                     {u"K", 1e3},
                                                     {u"М", 1e6},
                                                     {u"M", 1e6},
                                                     {u"Г", 1e9},
                                                     {u"G", 1e9}}};
  for (const Prefix& p : kPrefixes) {
    if (prefix == p.text) return p.factor;
  }
  return 1.0;
}

}  // namespace korvet
