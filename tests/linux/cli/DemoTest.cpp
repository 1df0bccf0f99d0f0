// The demo's account, its server and the stores it starts with: predictable from the seed, served over real
// HTTP.
#include "EventLoopWait.h"
#include "demo/DemoAccount.h"
#include "demo/DemoServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DemoAccountTest, TheFirstReadingIsTheStartingAccount) {
    const DemoAccount account(1);

    EXPECT_EQ(
        account.body(),
        R"({"is_available":true,"balance_infos":[)"
        R"({"currency":"USD","total_balance":"27.50","granted_balance":"5.00","topped_up_balance":"22.50"},)"
        R"({"currency":"CNY","total_balance":"168.00","granted_balance":"0.00","topped_up_balance":"168.00"}]})");
}

TEST(DemoAccountTest, TheSameSeedGivesTheSameReadingsAndAnotherSeedOthers) {
    DemoAccount first(7);
    DemoAccount second(7);
    DemoAccount other(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        first.advance();
        second.advance();
        other.advance();
        ASSERT_EQ(first.body(), second.body()) << "reading " << i;
        differs = differs || first.body() != other.body();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(first.readings(), 100);
    EXPECT_EQ(DemoAccount::amountText(7), "0.07");
    EXPECT_EQ(DemoAccount::amountText(1205), "12.05");
}

class DemoServerTest : public ::testing::Test {
protected:
    DemoAccount account{42};
    DemoServer server{account, "sk-demo"};

    void SetUp() override { ASSERT_TRUE(server.listen()); }

    // The program's own client talks to this server in the whole-program test of the demo.
    QByteArray raw(const QByteArray& request) {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", static_cast<quint16>(std::stoi(server.baseUrl().substr(17))));
        socket.write(request);
        QByteArray answer;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
        return answer + socket.readAll();
    }
};

// Each request takes the account's next reading, with the headers a client needs.
TEST_F(DemoServerTest, EachRequestTakesTheAccountsNextReading) {
    DemoAccount expected(42);
    const auto ok = [&] {
        expected.advance();
        const QByteArray body = QByteArray::fromStdString(expected.body());
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    };

    EXPECT_EQ(raw("GET /user/balance HTTP/1.1\r\nAuthorization: Bearer sk-demo\r\n\r\n"), ok());
    EXPECT_EQ(raw("GET /user/balance?ignored=1 HTTP/1.1\r\nauthorization:  Bearer sk-demo \r\n\r\n"), ok());
    EXPECT_EQ(account.readings(), 2);
}

TEST_F(DemoServerTest, AnotherKeyPathOrMethodIsRefusedWithoutAReading) {
    EXPECT_TRUE(
        raw("GET /user/balance HTTP/1.1\r\nAuthorization: Bearer sk-real-key-of-someone\r\n\r\n")
            .endsWith(
                "\r\n\r\n"
                R"({"error":{"message":"Authentication Fails, the demo account takes its own key only",)"
                R"("type":"authentication_error"}})"));
    EXPECT_TRUE(raw("GET /user/balances HTTP/1.1\r\nAuthorization: Bearer sk-demo\r\n\r\n")
                    .startsWith("HTTP/1.1 404 "));
    EXPECT_TRUE(raw("POST /user/balance HTTP/1.1\r\nAuthorization: Bearer sk-demo\r\n\r\n")
                    .startsWith("HTTP/1.1 405 Method Not Allowed\r\n"));
    // A head that ends where it starts is still a whole, if empty, request.
    EXPECT_TRUE(raw("\r\n\r\n").startsWith("HTTP/1.1 400 Bad Request\r\n"));
    EXPECT_EQ(account.readings(), 0);
}

} // namespace
} // namespace quorvane
