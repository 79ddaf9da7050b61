#include "console/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/capture_printer_port.h"

namespace vantobel::console {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  testing::CapturePrinterPort port;
  Printer printer{port};

  std::string printed() {
    printer.flush();
    return port.output();
  }
};

TEST_F(PrinterTest, AnEightyColumnLineIsFollowedByAnEmptyLine) {
  printer.writeText(std::string(80, 'h'));
  printer.endLine();
  EXPECT_EQ(printed(), std::string(80, 'h') + "\r\n\r\n");
}

TEST_F(PrinterTest, TextThatDoesNotFitGetsALineEndFirst) {
  printer.writeText(std::string(78, 'a'));
  printer.writeText("xyz");
  printer.writeNumber(12);
  EXPECT_EQ(printed(), std::string(78, 'a') + "\r\nxyz 12 ");
}

TEST_F(PrinterTest, PicturesAreNotTestedForFitButStillEndTheLineAtEighty) {
  printer.writeText(std::string(78, 'a'));
  printer.writePicture("####", 1234);
  EXPECT_EQ(printed(), std::string(78, 'a') + "12\r\n34");
  EXPECT_EQ(printer.column(), 2);
}

TEST_F(PrinterTest, ColumnCountFollowsControlCharacters) {
  printer.writeText("abc\b");
  EXPECT_EQ(printer.column(), 2);
  printer.formFeed();
  EXPECT_EQ(printer.column(), 0);
  printer.writeText("\b\b");
  EXPECT_EQ(printer.column(), 0);
  EXPECT_EQ(printed(), "abc\b\f\r\n\b\b");
}

TEST_F(PrinterTest, AFaultedUnitIsCompletedNeverRepeated) {
  std::string expected;
  for (int line = 0; line < 200; ++line) {
    printer.writeText("line " + std::to_string(line));
    printer.endLine();
    expected += "line " + std::to_string(line) + "\r\n";
  }
  port.faultAtUnit(1, platform::PrinterStatus::DeviceFault);
  port.faultAtUnit(2, platform::PrinterStatus::OutOfPaper);
  std::vector<platform::PrinterStatus> faults;
  printer.setFaultHandler([&](platform::PrinterStatus status) { faults.push_back(status); });
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(faults, (std::vector{platform::PrinterStatus::DeviceFault, platform::PrinterStatus::OutOfPaper}));
}

TEST_F(PrinterTest, AFaultWithNoRecoveryEndsTheProgram) {
  port.faultAtUnit(1, platform::PrinterStatus::DeviceFault);
  printer.writeText("x");
  EXPECT_ANY_THROW(printer.flush());
}

}  // namespace
}  // namespace vantobel::console
