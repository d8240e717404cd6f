// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main window: the schematic in work and its database, the component grid,
// the attribute and title-block panels, and the row of command buttons.
// The controls lie on a canvas laid out in twips from the original form as its
// smallest size; a larger window gives the grid the extra height and the name
// column the extra width. A menu bar above and a status bar below. Controls
// carry their form names as object names.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "app/Panels.h"
#include "db/DbComponentStore.h"

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSessionManager;
class QStatusBar;
class QTableWidget;
class QUndoStack;

namespace korvet {

class Banner;
class DocumentNotice;

// What the window is started with (the command line and where to look).
struct StartOptions {
  QString schematic;                      // the design to open; "" offers the open dialog first
  QString dbFile;                         // --db FILE|URL: this database, no lookup
  QStringList dbFolders;                  // where DATABASE / BAZA are looked for, in order
  static QStringList defaultDbFolders();  // beside the executable, then the user data folder
};

class frmKorvet final : public QWidget, public PanelHost {
  Q_OBJECT
 public:
  // Outer window sizes in twips (frame included).
  static constexpr int kWidthTwips = 8010;
  static constexpr int kHeightShortTwips = 7280;
  static constexpr int kHeightTallTwips = 10600;

  explicit frmKorvet(QWidget* parent = nullptr);
  ~frmKorvet() override;

  // The load sequence. False: the application ends (the window is not shown).
  bool StartUp(const StartOptions& options);

  // Environment check: what this build loads at run time. Tells the user and
  // answers false when a piece is missing.
  static bool CheckSystemFiles();
  static QString MissingFilesMessage(const QStringList& names);

  // The schematic in work and the database, as the window shows them.
  bool databaseConnected() const { return cnDB_; }
  QString databaseFile() const { return flDB_; }
  QString databasePath() const { return dbPath_; }

  // PanelHost
  QWidget* form() override { return canvas_; }
  QString schematicKey() const override;
  QString refDes() const override;
  QString noteText() const override;
  void setNoteText(const QString& note) override;
  void Attr2grid(const QString& refDes) override;
  void FillingGrid(const QString& schName) override;
  int windowHeightTwips() const override;
  void setWindowHeightTwips(int twips) override;
  QPushButton* titleButton() override { return cmdTitle_; }
  void SchAndDB(const QString& schName, bool& cnDB, QString& flDB) override;
  TitleBlock& titleBlock() override { return titleBlock_; }
  void focusGrid() override;
  void writeTitleIntoSchematic() override;
  void attributesChanged(const QString& what, const QString& refDes,
                         const std::vector<AttributeChange>& changes) override;

  void ColorChange(const QString& refDes);

  // Open another schematic file (Ctrl+O, a dropped file): it becomes the design
  // in work the way accepting a newly opened design from the grid does.
  bool OpenSchematic(const QString& path);

  // Where a document of the kind is written: beside the schematic, named
  // after the sheet (the designation, or the schematic) and the kind, with the
  // format's extension.
  QString DocumentPath(const QString& kind, const QString& extension = QStringLiteral(".xlsx"));

  AttributePanelApi& attributePanel() { return *attributePanel_; }
  TitlePanelApi& titlePanel() { return *titlePanel_; }

  // The open schematic cannot be written (the file or its folder is read-only):
  // saving it is refused and «Сохранить как…» offered.
  bool schematicReadOnly() const { return readOnly_; }
  // The last line told in the status bar (the notice of written documents included).
  QString statusText() const;
  QUndoStack& undoStack() { return *undo_; }
  // Brings the component into view: the grid's current row, the panel, the designator.
  bool ShowComponent(const QString& refDes);
  // Saves to another file (asks for it); true when saved.
  bool SaveAs(const QString& path = {});
  // Asks to save unsaved edits before the window or the session ends; false: stay.
  bool confirmLeave();
  // Edits made here and not saved (attributes the system added by itself on
  // opening are not the user's edits: they are added again next time).
  bool hasUnsavedEdits() const;
  // The size and place the window had when it was last closed.
  bool restoreGeometryFromSettings();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // Construction (frmKorvet.cpp).
  void createControls();
  void createCommandButtons();
  void createGrid();
  void connectSignals();
  void layoutCanvas();
  void stretchAttributeRows(int extraW);
  void fitGridColumns();
  void fitToForm();
  void resizeWithinScreen(QSize wanted);
  QSize frameExtra() const;
  int canvasMinHeight() const;
  void updateTitle();
  void tellStatus(const QString& text);
  void clearStatus();
  void optPostClick();
  void optPereClick();
  void openSchematicDialog();

  // Tab and Shift+Tab (frmKorvetTabs.cpp).
  std::vector<QWidget*> tabStops() const;
  int tabStopOf(const std::vector<QWidget*>& stops, QWidget* focus) const;

  // Menus and keys (frmKorvetMenus.cpp).
  void createMenus();
  void fillRecentMenu();
  void findDesignator();
  void openPickList();
  void assignCurrentToGroup(const QString& attribute);
  void showGridMenu(const QPoint& at);
  void sessionEnds(QSessionManager& manager);
  // Справка → О программе (F1).
  void showAbout();

  // Start-up (frmKorvetStartUp.cpp).
  void findDatabase(const StartOptions& options);
  QString chooseStartSchematic(const StartOptions& options);
  bool loadIntoEditor(const QString& path);
  void setSchematicControls(bool haveSchematic);
  void setStartControls(bool haveSchematic);

  // Grid (frmKorvetGrid.cpp).
  void gridClick(int row, int column);
  void gridRowChanged(int row);
  bool followRow(int row);
  void selectGridRow(const QString& refDes);
  void acceptNewSchematic(const QString& newName);
  bool saveBeforeSwitch();
  void showNoteEditor(int row, Qt::FocusReason reason = Qt::MouseFocusReason);
  void hideNoteEditor();
  void txtNoteLostFocus();
  void txtRefDesChange(const QString& text);
  void cmdSelectClick();
  QString cellText(int row, int column) const;

  // Saving, leaving, the banner (frmKorvetSaveExit.cpp).
  void cmdSaveClick();
  bool saveDesign(bool exiting);
  void cmdExitClick();
  void checkWritable();
  void tellReadOnly();
  void imgBanerClick();

  // Documents (frmKorvetDocuments.cpp).
  void cmdPEClick();
  void cmdSPClick();
  void cmdVPClick();
  void makeDocument(bool partsList);
  void previewDocument(bool partsList);
  void announceDocuments(const QStringList& paths);
  void setUpDocumentFormats();

  // State.
  DbComponentStore componentStore_;  // schematic reads mirrored into the database
  TitleBlock titleBlock_;
  int heightTwips_ = kHeightShortTwips;
  bool cnDB_ = false;
  QString flDB_;    // database file name as shown in lblDB
  QString dbPath_;  // its full path
  bool storingNote_ = false;
  bool hidingNote_ = false;
  bool exiting_ = false;
  bool leaveConfirmed_ = false;  // the session's end was asked about already
  bool readOnly_ = false;
  bool autoOnly_ = false;  // the design's only changes are the attributes added on opening

  // Controls (owned by the window through Qt parenthood).
  QMenuBar* menuBar_ = nullptr;
  QWidget* canvas_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  DocumentNotice* documentNotice_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QUndoStack* undo_ = nullptr;
  QLabel* lblSch_ = nullptr;
  QLabel* lblDB_ = nullptr;
  Banner* imgBaner_ = nullptr;
  QLabel* lblRefDes_ = nullptr;
  QLineEdit* txtRefDes_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QLabel* lblAll_ = nullptr;
  QPushButton* optPost_ = nullptr;
  QPushButton* optPere_ = nullptr;
  QButtonGroup* optMode_ = nullptr;
  QLabel* lblMode_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* txtNote_ = nullptr;
  QPushButton* cmdPE_ = nullptr;
  QPushButton* cmdSP_ = nullptr;
  QPushButton* cmdTitle_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  AttributePanelApi* attributePanel_ = nullptr;
  TitlePanelApi* titlePanel_ = nullptr;
};

}  // namespace korvet
