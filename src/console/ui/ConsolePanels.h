#pragma once

class QToolBar;
class QWidget;
class QMainWindow;

// The console window's parts, each built with its controls named as the logic addresses them.
namespace ConsolePanels {

QToolBar *buildToolBar(QMainWindow *window);
// The port chooser, connect button and station indicators above the lanes.
QWidget *buildLinkBar(QWidget *parent);
// Lane 'A' (left) or 'B' (right): heading, driver, category, number entry.
QWidget *buildLaneHeader(char lane, QWidget *parent);
// Both lanes' times and speeds with the row captions between them, so rows line up.
QWidget *buildTimes(QWidget *parent);
// Position, best time, dial and the run status of a lane.
QWidget *buildLaneFooter(char lane, QWidget *parent);
// The on-screen tree between the lane headings.
QWidget *buildTreePanel(QWidget *parent);
// Status badges, photocells and mode flags between the lane footers.
QWidget *buildIndicatorPanel(QWidget *parent);

} // namespace ConsolePanels
