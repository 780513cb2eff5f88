/*
 * Runs downloads against small HTTP servers on the local machine and checks the body, the request
 * sent, the thread a waiting coroutine resumes on and the kind of error. A test starts a server
 * with a canned answer or a handler, starts the download, steps engine frames until the task
 * completes and then asks for the result, which throws if the download failed. Bad addresses and
 * tokens cancelled beforehand are the exception: there the task has failed before a frame is run.
 * Refused arguments, failed transfers and cancellations each have their own exception type, and
 * the tests rely on telling them apart.
 */
#include "AsyncTestSupport.h"
#include "TestHttpServer.h"

#include <AsyncTools/Download.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace AsyncToolsTests {
namespace {

using AsyncTools::DownloadError;
using AsyncTools::Task;

// Builds a whole response with a matching length: the body "nothing here" gives Content-Length:
// 12. Each extra header must bring its own "\r\n", because the blank line that ends the headers is
// added straight after them.
std::string Answer(const std::string& status, const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// The address is taken by value so that it lives in the coroutine frame across the wait. The
// thread is noted right after the wait, so resumedOn must stay valid until the task is done.
Task<std::string> DownloadOnMain(std::string address, std::thread::id* resumedOn) {
    auto text = co_await AsyncTools::DownloadAsStringAsync(std::move(address));
    *resumedOn = std::this_thread::get_id();
    co_return text;
}

class DownloadTest : public EngineTest {
protected:
    // Steps frames until the task completes, within the frame limit of RunFramesUntil. It returns
    // void because ASSERT_TRUE needs that.
    template <class T>
    void Finish(const Task<T>& task) {
        ASSERT_TRUE(RunFramesUntil(runtime, [&] { return task.IsCompleted(); }));
    }
};

TEST_F(DownloadTest, BytesArriveUnchanged) {
    // The length is given because the text starts with a zero byte: without it the string would be
    // empty. The 13 bytes include both zeros, a 0xff and a line end, which text handling could
    // change.
    const std::string body("\x00\x01\xff binary\r\n\x00", 13);
    TestHttpServer server(TestHttpServer::Fixed(Answer("200 OK", body)));
    auto task = AsyncTools::DownloadAsBytesAsync(server.Address("/data.bin"));
    Finish(task);
    EXPECT_EQ(task.GetResult(), std::vector<std::uint8_t>(body.begin(), body.end()));
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines().front(), "GET /data.bin HTTP/1.1");
}

TEST_F(DownloadTest, TextArrivesOnTheMainThread) {
    TestHttpServer server(TestHttpServer::Fixed(Answer("200 OK", "{\"coins\": 5}")));
    std::thread::id resumedOn;
    auto task = DownloadOnMain(server.Address("/config.json"), &resumedOn);
    Finish(task);
    EXPECT_EQ(task.GetResult(), "{\"coins\": 5}");
    // The test's own thread steps the frames, so it is the main thread here.
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(DownloadTest, HttpErrorStatusFailsWithTheStatus) {
    for (const std::string status : {"404 Not Found", "500 Internal Server Error"}) {
        TestHttpServer server(TestHttpServer::Fixed(Answer(status, "nothing here")));
        auto task = AsyncTools::DownloadAsStringAsync(server.Address("/missing"));
        Finish(task);
        try {
            task.GetResult();
            ADD_FAILURE() << "no error for " << status;
        } catch (const DownloadError& error) {
            // std::stol stops at the space, so "404 Not Found" gives 404.
            EXPECT_EQ(error.statusCode(), std::stol(status));
            EXPECT_NE(std::string(error.what()).find(status.substr(0, 3)), std::string::npos);
        }
    }
}

TEST_F(DownloadTest, RefusedConnectionFailsWithoutAStatus) {
    auto task = AsyncTools::DownloadAsBytesAsync("http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/");
    Finish(task);
    try {
        task.GetResult();
        ADD_FAILURE() << "no error";
    } catch (const DownloadError& error) {
        // No response came, so there is no HTTP status to report and the code stays 0.
        EXPECT_EQ(error.statusCode(), 0);
    }
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetched) {
    for (const std::string address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "127.0.0.1/x", "", "gopher://x"}) {
        auto task = AsyncTools::DownloadAsBytesAsync(address);
        // Looked at straight after the call, with no frame stepped in between.
        ASSERT_TRUE(task.IsFaulted()) << address << ": refused before any work starts";
        EXPECT_THROW(task.GetResult(), std::invalid_argument) << address;
    }
    // A DownloadError shows that the address was accepted and the connection tried; a refused
    // scheme would give std::invalid_argument as above.
    auto upper = AsyncTools::DownloadAsBytesAsync("HTTP://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()));
    Finish(upper);
    EXPECT_THROW(upper.GetResult(), DownloadError) << "the scheme is not case-sensitive";
}

TEST_F(DownloadTest, RedirectIsFollowedToWebAddressesOnly) {
    // Made first, because the redirecting server needs its address for the Location header.
    TestHttpServer target(TestHttpServer::Fixed(Answer("200 OK", "moved here")));
    TestHttpServer redirecting(TestHttpServer::Fixed(Answer("302 Found", "", "Location: " + target.Address("/new") + "\r\n")));
    auto followed = AsyncTools::DownloadAsStringAsync(redirecting.Address("/old"));
    Finish(followed);
    EXPECT_EQ(followed.GetResult(), "moved here");

    TestHttpServer toFile(TestHttpServer::Fixed(Answer("302 Found", "", "Location: file:///etc/hostname\r\n")));
    auto refused = AsyncTools::DownloadAsStringAsync(toFile.Address("/"));
    Finish(refused);
    // The address asked for was valid, so refusing the redirect counts as a failed download, not
    // as a bad argument.
    EXPECT_THROW(refused.GetResult(), DownloadError);
}

// A body over the limit, whether its length is announced or it just keeps coming, stops the
// transfer with an error that says why; one at the limit arrives whole.
TEST_F(DownloadTest, ABodyOverTheLimitIsRefusedWithAClearError) {
    const std::string atLimit(64, 'x');
    const std::string overLimit(65, 'x');
    struct Case {
        const char* name;
        std::string response;
    };
    // The first answer states its 65 bytes up front. The second has no Content-Length and ends
    // when the connection closes, so its size shows only as the bytes arrive.
    const std::vector<Case> refused = {
        {"announced", Answer("200 OK", overLimit)},
        {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + overLimit},
    };
    for (const auto& c : refused) {
        TestHttpServer server(TestHttpServer::Fixed(c.response));
        auto task = AsyncTools::DownloadAsStringAsync(server.Address("/big"), {}, 64);
        Finish(task);
        try {
            task.GetResult();
            ADD_FAILURE() << "no error for the " << c.name << " body";
        } catch (const DownloadError& error) {
            EXPECT_NE(std::string(error.what()).find("the body is larger than the limit of 64 bytes"), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
    TestHttpServer fits(TestHttpServer::Fixed("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + atLimit));
    auto whole = AsyncTools::DownloadAsStringAsync(fits.Address("/fits"), {}, 64);
    Finish(whole);
    EXPECT_EQ(whole.GetResult(), atLimit);
}

TEST_F(DownloadTest, CancellationStopsTheDownload) {
    AsyncTools::CancellationTokenSource early;
    early.Cancel();
    // The token is already cancelled, so the task fails at once and no server is needed.
    auto before = AsyncTools::DownloadAsBytesAsync("http://127.0.0.1:1/", early.Token());
    ASSERT_TRUE(before.IsFaulted());
    EXPECT_THROW(before.GetResult(), AsyncTools::OperationCanceledException);

    // A server that trickles a long body until the client hangs up.
    std::atomic<bool> trickling{false};
    // Promises 1,000,000 bytes but sends at most 2,000, one every 2 ms or slower, so the download
    // cannot complete before it is cancelled. A false from send ends the handler early.
    TestHttpServer slow([&](const std::string&, const std::function<bool(const std::string&)>& send) {
        if (!send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n")) return;
        for (int i = 0; i < 2000; ++i) {
            trickling = true;
            if (!send("x")) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    AsyncTools::CancellationTokenSource midway;
    auto during = AsyncTools::DownloadAsBytesAsync(slow.Address("/big"), midway.Token());
    // Waits until the body has begun, so that the cancel below hits a running transfer and not one
    // still to start.
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return trickling.load(); }));
    midway.Cancel();
    Finish(during);
    EXPECT_THROW(during.GetResult(), AsyncTools::OperationCanceledException);
}

}  // namespace
}  // namespace AsyncToolsTests
