// HTTPS peers are verified: a server with a certificate nobody vouches for is refused.
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/net/http_client.h"

namespace lh {
namespace {

using namespace std::chrono_literals;

// Validity starts when the certificate is made and lasts an hour, so the dates give the client no
// reason to refuse it.
constexpr long kCertificateLifetimeSeconds = 3600;

// A key and a certificate that vouches only for itself: subject and issuer are the same name, and
// its own key signs it. It owns both pointers, so it must outlive its use by the test.
struct SelfSigned {
    SelfSigned() : key(EVP_EC_gen("P-256")), cert(X509_new()) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), kCertificateLifetimeSeconds);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above; a later change
        // would invalidate it.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key;
    X509* cert;
};

TEST(HttpClientTls, UntrustedCertificateIsRefused) {
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    // Written on the listener thread and read only after the join, so a plain int is enough.
    int served = 0;
    server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("true", "text/plain");
    });
    // Binding before the thread starts makes the port known for the URL.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    {
        HttpClient client;
        auto req =
            client.Get("https://127.0.0.1:" + std::to_string(port) + "/hello", HttpBodyKind::Text);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The request advances through Pump(), so the test keeps calling it; the deadline turns a
        // hang into a failure.
        while (!req->isDone && std::chrono::steady_clock::now() < deadline) {
            client.Pump();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(req->isDone);
        EXPECT_TRUE(req->result.networkError);
        // rfind with position 0 tests the prefix only, leaving the rest of the message free.
        EXPECT_EQ(req->result.error.rfind("certificate not trusted", 0), 0u) << req->result.error;
        EXPECT_TRUE(req->result.body.empty());
    }
    server.stop();
    listener.join();
    EXPECT_EQ(served, 0);
}

}  // namespace
}  // namespace lh
