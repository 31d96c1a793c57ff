#pragma once

class QToolBar;
class QWidget;
class QMainWindow;

// The console window's parts, each built with its controls named as the logic addresses them.
namespace ConsolePanels {

QToolBar *buildToolBar(QMainWindow *window);
// The port chooser, connect button and station indicators above the lanes.
QWidget *buildLinkBar(QWidget *parent);
// Lane 'A' (left) or 'B' (right): heading, driver, category, number entry, the lane's
// position, best time, dial and run status.
QWidget *buildLaneHeader(char lane, QWidget *parent);
// Both lanes' times and speeds with the row captions between them, so rows line up.
QWidget *buildTimes(QWidget *parent);
// The lane's driver list and the entered vehicle's earlier runs, side by side.
QWidget *buildLaneLists(char lane, QWidget *parent);
// The on-screen tree between the lane headings.
QWidget *buildTreePanel(QWidget *parent);
// Status badges, photocells and mode flags between the lane lists.
QWidget *buildIndicatorPanel(QWidget *parent);

} // namespace ConsolePanels
