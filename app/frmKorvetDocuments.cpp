// The two document buttons: the parts list and the specification section,
// written beside the schematic and opened in the desktop's spreadsheet application.

#include "app/frmKorvet.h"

namespace korvet {

void frmKorvet::cmdPEClick() {
  makeDocument(true);
}

void frmKorvet::cmdSPClick() {
  makeDocument(false);
}

void frmKorvet::makeDocument(bool) {}

}  // namespace korvet
