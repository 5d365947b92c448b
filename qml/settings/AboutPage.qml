import QtQuick.Layouts
import Quorvalette

FormPage {
    id: page

    required property AboutPageController controller

    objectName: "CalibrationBox"
    title: qsTrId("DeviceInformation/Text")
    titleName: "AboutHeader"

    onLoaded: controller.load()
    onUnloaded: controller.unload()

    FormRow {
        objectName: "VersionBlock"
        text: qsTrId("Version/Text") + page.controller.version
    }
    FormRow {
        objectName: "SerialBlock"
        text: qsTrId("SerialNumber/Text") + page.controller.serialNumber
    }
    FormRow {
        objectName: "DeviceName"
        text: qsTrId("DeviceName/Text") + page.controller.deviceName
    }
    FormRow {
        objectName: "TimeBlock"
        text: page.controller.time.text
    }
    Paragraph {
        objectName: "ContactInfo"
        Layout.topMargin: Theme.margin
        text: qsTrId("ContactInfo/Text")
        color: Theme.secondaryText
    }
}
