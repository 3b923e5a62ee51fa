/*
 * Checks the text helpers behind the login form: which addresses are accepted, how an account id
 * is derived from an address, and how input is trimmed. They are static, so no engine is needed.
 */
#include "startup/UserLoginController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EmailCase {
  const char* address;
  bool valid;
};

class Emails : public ::testing::TestWithParam<EmailCase> {};

TEST_P(Emails, OnlyAnAddressSomeoneCouldReceiveMailAtSignsIn) {
  EXPECT_EQ(UserLoginController::IsValidEmail(GetParam().address), GetParam().valid) << GetParam().address;
}

// The refused addresses cover an empty text, a missing name or domain, a domain without a dot, a
// doubled @ or dot, a space, an underscore or leading hyphen in the domain, a leading dot, and a
// digit in the last part.
INSTANTIATE_TEST_SUITE_P(
    Addresses, Emails,
    ::testing::Values(EmailCase{"player@example.com", true}, EmailCase{"first.last+dog@mail.example.co.uk", true},
                      EmailCase{"a@", false}, EmailCase{"", false}, EmailCase{"@example.com", false},
                      EmailCase{"player@example", false}, EmailCase{"player@@example.com", false},
                      EmailCase{"pla yer@example.com", false}, EmailCase{"player@exa_mple.com", false},
                      EmailCase{".player@example.com", false}, EmailCase{"pl..ayer@example.com", false},
                      EmailCase{"player@-example.com", false}, EmailCase{"player@example.c0m", false},
                      EmailCase{"player@example..com", false}));

TEST(UserLogin, TheAccountIdIsAHashOfTheAddressWhateverItsCapitals) {
  const std::string id = UserLoginController::UserIdFor("Player@Example.com");
  EXPECT_EQ(id, UserLoginController::UserIdFor("player@example.com"));
  EXPECT_NE(id, UserLoginController::UserIdFor("player2@example.com"));
  // 64 characters is the length of a 256-bit hash written in hexadecimal.
  EXPECT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find("player"), std::string::npos) << "the address itself is not in the id";
  EXPECT_EQ(UserLoginController::Trimmed("  me@x.io \t"), "me@x.io");
}

}  // namespace
