// The setup window's dialog and control identifiers, for its resource, its
// code and the tests that drive it.
#pragma once

#define IDD_SETUP 100
#define IDI_SETUP 101
// The release's own default sound, by which uninstall and status know it.
#define IDR_RELEASE_SOUND 102

#define IDC_FOLDER_LABEL 1000
#define IDC_FOLDER 1001
#define IDC_CHOOSE_FOLDER 1002
#define IDC_GAUGE_LABEL 1003
#define IDC_GAUGE_STATUS 1004
#define IDC_SOUND_LABEL 1005
#define IDC_SOUND_STATUS 1006
#define IDC_PANELS_LABEL 1007
#define IDC_PANELS 1008
#define IDC_VERDICT_LABEL 1009
#define IDC_VERDICT 1010
#define IDC_PLAY 1011
#define IDC_CHOOSE_SOUND 1012
#define IDC_PUT_SOUND 1013
#define IDC_LOG_LABEL 1014
#define IDC_LOG 1015
#define IDC_VOLUME_LABEL 1016
#define IDC_VOLUME 1017
#define IDC_RUN_AS_ADMIN 1018
#define IDC_REMOVE_ALL 1019
#define IDC_PUT_BACK 1020

// The window's title, by which the tests find it.
#define SETUP_WINDOW_TITLE "VELK Trim Sound Setup"
#define SETUP_WINDOW_TITLE_GERMAN "VELK Trim Sound einrichten"
