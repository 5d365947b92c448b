import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvalette

Dialog {
    id: flyout

    required property TimeSettingsController controller
    property int second

    objectName: "DateTimeFlyout"
    width: Theme.dateTimeWidth
    title: qsTrId("ManualTime/Text")
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    onAboutToShow: {
        const now = controller.localFields()
        for (const [index, field] of [year, month, day, hour, minute].entries())
            field.picked = now[index]
        second = now[5]
    }

    RowLayout {
        spacing: 2 * Theme.margin

        RowLayout {
            objectName: "DatePick"
            spacing: Theme.smallGap

            TimeField { id: year; pickerName: "YearPick"; text: qsTrId("PickYear/Text"); first: 2001; last: 2099 }
            TimeField { id: month; pickerName: "MonthPick"; text: qsTrId("PickMonth/Text"); first: 1; last: 12 }
            TimeField {
                id: day

                pickerName: "DayPick"
                text: qsTrId("PickDay/Text")
                first: 1
                last: flyout.controller.daysInMonth(year.value, month.value)
            }
        }
        RowLayout {
            objectName: "TimePick"
            spacing: Theme.smallGap

            TimeField { id: hour; pickerName: "HourPick"; text: qsTrId("PickHour/Text"); last: 23 }
            TimeField { id: minute; pickerName: "MinutePick"; text: qsTrId("PickMinute/Text"); last: 59 }
        }
    }

    buttons: [
        Button {
            objectName: "CancelTimeButton"
            text: qsTrId("Cancel/Text")
            onClicked: flyout.close()
        },
        Button {
            objectName: "ChangeTimeButton"
            text: qsTrId("OpenTimeChangeButton/Text")
            primary: true
            onClicked: {
                flyout.controller.changeTime(year.value, month.value, day.value, hour.value, minute.value, flyout.second)
                flyout.close()
            }
        }
    ]
}
