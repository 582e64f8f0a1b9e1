#pragma once
// Stored settings: a persistent key-value store of integers on SQLite, one file in the
// persistent data folder. Every write is one durable transaction. A damaged or unreadable file
// is logged, moved aside and replaced by a fresh one; the game goes on.
#include <map>
#include <string>

struct sqlite3;

namespace lh {

class Settings {
public:
    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory. Returns false only
    // when not even a fresh file can be made (the store then stays in memory).
    static bool Open(const std::string& path);
    static void Close();
    static const std::string& path();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static const std::map<std::string, int>& All();

private:
    static bool OpenFile(const std::string& path, std::string* error);
};

}  // namespace lh
