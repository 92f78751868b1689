#include <vector>

#include "TempFolder.h"
#include "base/DebugLog.h"
#include "base/DebugLogClock.h"
#include "base/LogMasking.h"
#include "startup/Settings.h"

namespace {
const std::string kDefault = "https://downloads.example.com/padflasher/webupdate.txt";

class SettingsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    SetDebugLogClock([] { return QDateTime(QDate(2008, 3, 3), QTime(14, 5, 9)); });
  }
  std::string Ini() const { return Path("PadFlasher.ini"); }
  void Load(const std::string& bytes) {
    WriteBytes(Ini(), bytes);
    LoadSettings(Ini());
  }
};

TEST_F(SettingsTest, LoadSettingsReadsTheKeys) {
  struct Case {
    const char* name;
    std::string file;
    std::string comPort, url;
    bool debug, queryVerify;
    std::string publicKey = "", caFile = "", scheme = "https";
    bool highContrast = false;
  };
  const std::vector<Case> cases = {
      {"no file contents", "", "", kDefault, true, false},
      {"every key, upper case",
       "[PADFLASHER]\r\nCOMPORT=COM3\r\nDEBUGFILTER10=TRUE\r\nURL=h/p/c\r\nQUERYVERIFY=TRUE\r\n"
       "PUBLICKEY=RWk1 RWk2\r\nCAFILE=ca.pem\r\nHIGHCONTRAST=TRUE\r\n",
       "COM3", "h/p/c", true, true, "RWk1 RWk2", "ca.pem", "http", true},
      {"mixed-case header and keys",
       "[PadFlasher]\r\nComPort = com3\r\nDebugFilter10 = True\r\nUrl = H/P/C\r\n"
       "QueryVerify = true\r\nHighContrast = true\r\n",
       "COM3", "H/P/C", true, true, "", "", "http", true},
      {"keys outside the section are ignored",
       "COMPORT=COM1\r\n[OTHER]\r\nCOMPORT=COM2\r\nURL=x/y\r\n", "", kDefault, true, false},
      {"a header with trailing text is another section", "[PADFLASHER] x\r\nCOMPORT=COM1\r\n", "",
       kDefault, true, false},
      {"a key given twice takes its last value", "[PADFLASHER]\r\nCOMPORT=COM1\r\nCOMPORT=COM2\r\n",
       "COM2", kDefault, true, false},
      {"unknown keys are ignored", "[PADFLASHER]\r\nCOLOR=red\r\n", "", kDefault, true, false},
      {"QUERYVERIFY other than TRUE is off", "[PADFLASHER]\r\nQUERYVERIFY=1\r\n", "", kDefault,
       true, false},
      {"HIGHCONTRAST other than TRUE is off", "[PADFLASHER]\r\nHIGHCONTRAST=yes\r\n", "", kDefault,
       true, false},
      {"a later section does not end the first",
       "[PADFLASHER]\r\nCOMPORT=COM4\r\n[OTHER]\r\nCOMPORT=COM9\r\n[PADFLASHER]\r\nURL=u/v\r\n",
       "COM4", "u/v", true, false, "", "", "http"},
  };
  for (const auto& c : cases) {
    gComPort = "stale";
    gURL = "stale";
    gQueryVerify = true;
    gHighContrast = true;
    gPublicKey = gCAFile = "stale";
    SetDebugEnabled(true);
    Load(c.file);
    EXPECT_EQ(gPublicKey, c.publicKey) << c.name;
    EXPECT_EQ(gCAFile, c.caFile) << c.name;
    EXPECT_EQ(DomainScheme, c.scheme) << c.name;
    EXPECT_EQ(gComPort, c.comPort) << c.name;
    EXPECT_EQ(gURL, c.url) << c.name;
    EXPECT_EQ(gDefaultURL, kDefault) << c.name;
    EXPECT_EQ(DebugEnabled(), c.debug) << c.name;
    EXPECT_EQ(gQueryVerify, c.queryVerify) << c.name;
    EXPECT_EQ(gHighContrast, c.highContrast) << c.name;
  }
}

TEST_F(SettingsTest, OnlyTrueInAnyCaseSwitchesLoggingOn) {
  struct Case {
    std::string line;
    bool before, after;
  };
  const std::vector<Case> cases = {
      {"DEBUGFILTER10=true\r\n", false, true},
      {"DEBUGFILTER10=True\r\n", false, true},
      {"DEBUGFILTER10=TRUE\r\n", false, true},
      {"DEBUGFILTER10=1\r\n", true, false},
      {"DEBUGFILTER10=yes\r\n", true, false},
      {"DEBUGFILTER10=\r\n", true, false},
      {"DEBUGFILTER10=FALSE\r\n", true, false},
      {"", true, true},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SetDebugEnabled(c.before);
    Load("[PADFLASHER]\r\n" + c.line);
    EXPECT_EQ(DebugEnabled(), c.after) << c.line << " starting " << c.before;
  }
}

TEST_F(SettingsTest, LoadingLogsTheAddressPiecesWithThePasswordMasked) {
  OpenDebugLog();
  Load("[PADFLASHER]\r\nURL=fred:secret@host.example.com/fw/list.txt\r\n");
  EXPECT_EQ(DomainPassword, "secret");
  const std::string t = "20080303140509: ";
  EXPECT_EQ(ReadBytes(Path("debugexe.txt")),
            t + "gURL = fred:****@host.example.com/fw/list.txt\r\n" + t + "DomainUser = fred\r\n" +
                t + "DomainPassword = ****\r\n" + t + "DomainName = host.example.com\r\n" + t +
                "DomainPath = /fw\r\n" + t + "DomainDir = /list.txt\r\n");
}

TEST_F(SettingsTest, NoPieceOfAPasswordReachesTheLogHoweverItIsWritten) {
  for (const std::string password : {"Qx/Zy@Wv", "Qx%2FZy%40Wv", "Qx@Zy@Wv", "Qx\\Zy@Wv"}) {
    OpenDebugLog();
    Load("[PADFLASHER]\r\nURL=bob:" + password + "@host.example.com/fw/list.txt\r\n");
    CloseDebugLog();
    const std::string log = ReadBytes(Path("debugexe.txt"));
    for (const char* piece : {"Qx", "Zy", "Wv"})
      EXPECT_EQ(log.find(piece), std::string::npos) << password << "\n" << log;
  }
}

TEST_F(SettingsTest, WithoutAPasswordTheLogLineIsEmpty) {
  OpenDebugLog();
  Load("");
  const std::string log = ReadBytes(Path("debugexe.txt"));
  EXPECT_NE(log.find("gURL = " + kDefault + "\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(": DomainPassword = \r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(": DomainName = downloads.example.com\r\n"), std::string::npos) << log;
}

TEST_F(SettingsTest, LoggingSwitchedOffByTheFileLeavesTheLogEmpty) {
  OpenDebugLog();
  Load("[PADFLASHER]\r\nDEBUGFILTER10=FALSE\r\n");
  EXPECT_EQ(ReadBytes(Path("debugexe.txt")), "");
  SaveSettings(Ini());
  EXPECT_EQ(ReadBytes(Ini()), "[PADFLASHER]\r\n   COMport      =\r\n");
}

TEST_F(SettingsTest, SaveSettingsWritesTheFileByteForByte) {
  struct Case {
    const char* name;
    std::string comPort, url;
    bool debug, queryVerify;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"every option", "COM3", "my.host/fw/list.txt", true, true,
       "[PADFLASHER]\r\n   COMport      = COM3\r\n   DebugFilter10= True\r\n"
       "   URL          = my.host/fw/list.txt\r\n   QUERYVERIFY  = True\r\n"},
      {"nothing set", "", kDefault, false, false, "[PADFLASHER]\r\n   COMport      =\r\n"},
      {"URL differing only in case is written", "COM1",
       "DOWNLOADS.example.com/padflasher/webupdate.txt", false, false,
       "[PADFLASHER]\r\n   COMport      = COM1\r\n"
       "   URL          = DOWNLOADS.example.com/padflasher/webupdate.txt\r\n"},
  };
  for (const auto& c : cases) {
    gComPort = c.comPort;
    gDefaultURL = DefaultURL();
    gURL = c.url;
    SetDebugEnabled(c.debug);
    gQueryVerify = c.queryVerify;
    SaveSettings(Ini());
    EXPECT_EQ(ReadBytes(Ini()), c.expected) << c.name;
  }
}

TEST_F(SettingsTest, ASaveAfterALoadRewritesTheFileInItsOwnForm) {
  struct Case {
    const char* name;
    std::string before, after;
    bool debugBefore = true;
  };
  const std::vector<Case> cases = {
      {"port in lower case comes back as COM3 under COMport, logging added",
       "; my settings\r\n[padflasher]\r\ncomport = com3\r\nother = kept?\r\n",
       "[PADFLASHER]\r\n   COMport      = COM3\r\n   DebugFilter10= True\r\n"},
      {"URL equal to the built-in one is dropped",
       "[PADFLASHER]\r\nURL=" + kDefault + "\r\nDEBUGFILTER10=no\r\n",
       "[PADFLASHER]\r\n   COMport      =\r\n"},
      {"another URL is written back as it was, QUERYVERIFY kept",
       "[PADFLASHER]\r\nURL = Mirror.Example.org:8080\\fw\\list.txt\r\nQUERYVERIFY=True\r\n"
       "DEBUGFILTER10=false\r\n",
       "[PADFLASHER]\r\n   COMport      =\r\n   URL          = "
       "Mirror.Example.org:8080\\fw\\list.txt\r\n"
       "   QUERYVERIFY  = True\r\n"},
      {"QUERYVERIFY not TRUE is not written", "[PADFLASHER]\r\nQUERYVERIFY=yes\r\n",
       "[PADFLASHER]\r\n   COMport      =\r\n", false},
      {"high contrast is kept, anything but TRUE is dropped",
       "[PADFLASHER]\r\nHighContrast=true\r\n[PADFLASHER]\r\nHIGHCONTRAST=TRUE\r\n",
       "[PADFLASHER]\r\n   COMport      =\r\n   HIGHCONTRAST = True\r\n", false},
      {"the keys and the CA file are kept as written",
       "[PADFLASHER]\r\npublickey = RWabc, RWdef\r\nCAFile=/etc/ssl/mirror ca.pem\r\n",
       "[PADFLASHER]\r\n   COMport      =\r\n   DebugFilter10= True\r\n"
       "   PUBLICKEY    = RWabc, RWdef\r\n   CAFILE       = /etc/ssl/mirror ca.pem\r\n"},
      {"the earlier built-in address, without a scheme, keeps meaning http and is written",
       "[PADFLASHER]\r\nURL=downloads.example.com/padflasher/webupdate.txt\r\n",
       "[PADFLASHER]\r\n   COMport      =\r\n   DebugFilter10= True\r\n"
       "   URL          = downloads.example.com/padflasher/webupdate.txt\r\n"},
  };
  for (const auto& c : cases) {
    SetDebugEnabled(c.debugBefore);
    Load(c.before);
    SaveSettings(Ini());
    EXPECT_EQ(ReadBytes(Ini()), c.after) << c.name;
  }
}

TEST_F(SettingsTest, SplitURLCutsTheAddressIntoItsPieces) {
  struct Case {
    std::string url, user, password, host, path, dir, scheme = "http";
  };
  const std::vector<Case> cases = {
      {"https://u:p@host:8443/fw/list.txt", "u", "p", "host:8443", "/fw", "/list.txt", "https"},
      {"HTTPS://host/x/y", "", "", "host", "/x", "/y", "https"},
      {"Http://host/x", "", "", "host", "", "/x"},
      {"https:\\\\host\\x", "", "", "host", "", "/x", "https"},
      {"https://hostonly", "", "", "hostonly", "", "", "https"},
      {"https:/host/x", "", "", "https:", "/host", "/x"},
      {"ftp://host/x", "", "", "ftp:", "//host", "/x"},
      {"host/https://x", "", "", "host", "/https:/", "/x"},
      {"a/b/c/d", "", "", "a", "/b/c", "/d"},
      {"a/d", "", "", "a", "", "/d"},
      {"a\\b\\c", "", "", "a", "/b", "/c"},
      {"user:pw@host/fw/list.txt", "user", "pw", "host", "/fw", "/list.txt"},
      {"user@host/fw/list.txt", "", "", "user@host", "/fw", "/list.txt"},
      {"host:8080/fw/list.txt", "", "", "host:8080", "/fw", "/list.txt"},
      {"u:p@host:8080/x/y", "u", "p", "host:8080", "/x", "/y"},
      // Inside credentials "@", "/", ":" and "%" are written percent-encoded...
      {"u:p%40ss@host/x", "u", "p@ss", "host", "", "/x"},
      {"bob:Pa%2FssW0rd@host/fw/l.txt", "bob", "Pa/ssW0rd", "host", "/fw", "/l.txt"},
      {"u%3Ax:p%25%zz@host/x", "u:x", "p%%zz", "host", "", "/x"},
      {"host/a%40b/x", "", "", "host", "/a%40b", "/x"},
      // ...and a bare one would spill part of the password into host or path: not used at all.
      {"u:p@ss@host/x", "", "", "", "", ""},
      {"bob:Pa/ssW0rd@host/fw/l.txt", "", "", "", "", ""},
      {"https://me@example.com:Pa/ss@host/fw/l.txt", "", "", "", "", "", "https"},
      {"user@host:8080/fw/a@b.txt", "", "", "user@host:8080", "/fw", "/a@b.txt"},
      {"host:8080/fw/a@b.txt", "", "", "host:8080", "/fw", "/a@b.txt"},
      {"user@host:8080/x/y", "", "", "user@host:8080", "/x", "/y"},
      {"u:@host/x", "u", "", "host", "", "/x"},
      {"hostonly", "", "", "hostonly", "", ""},
      {"u:p@hostonly", "u", "p", "hostonly", "", ""},
      {"host/", "", "", "host", "", "/"},
      {"/x/y", "", "", "", "/x", "/y"},
      {"", "", "", "", "", ""},
      {DefaultURL(), "", "", "downloads.example.com", "/padflasher", "/webupdate.txt", "https"},
  };
  for (const auto& c : cases) {
    std::string user = "x", password = "x", host = "x", path = "x", dir = "x";
    SplitURL(c.url, user, password, host, path, dir);
    EXPECT_EQ(user, c.user) << c.url;
    EXPECT_EQ(password, c.password) << c.url;
    EXPECT_EQ(host, c.host) << c.url;
    EXPECT_EQ(path, c.path) << c.url;
    EXPECT_EQ(dir, c.dir) << c.url;
    EXPECT_EQ(URLScheme(c.url), c.scheme) << c.url;
  }
}

TEST_F(SettingsTest, MaskedURLHidesOnlyAPasswordThatSplitURLWouldFind) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"u:pw@host/x/y", "u:****@host/x/y"},
      {"u:pw@host\\x", "u:****@host\\x"},
      {"u:pw@host", "u:****@host"},
      {"u:@host/x", "u:@host/x"},
      {"user@host:8080/x", "user@host:8080/x"},
      {"host/a:b@c", "host/a:b@c"},
      {"host:8080/x", "host:8080/x"},
      {"u:p@ss@host/x", "u:****@host/x"},
      {"bob:Pa/ssW0rd@host/fw/l.txt", "bob:****@host/fw/l.txt"},
      {"host:8080/fw/a@b.txt", "host:8080/fw/a@b.txt"},
      {"https://u:pw@host/x", "https://u:****@host/x"},
      {"HTTP://u:pw@host:81/x", "HTTP://u:****@host:81/x"},
      {"https://host:443/x", "https://host:443/x"},
      {"https://bob:Pa/ssW0rd@host/fw/l.txt", "https://bob:****@host/fw/l.txt"},
      {"https://me@example.com:Pa/ss@host/fw/l.txt", "https://me@example.com:****@host/fw/l.txt"},
  };
  for (const auto& [url, masked] : cases) EXPECT_EQ(MaskedURL(url), masked) << url;
}
}  // namespace
