#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class LocalStore;
}

namespace velmora {

// The thin facade over the local persistent store. Everything lives in one top-level map
// `cookie` of the store named `fileName`; each caller's key is stored there as "key_" + key.
// Every write goes out to the disk at once through the store's atomic replace, so the file on
// disk always holds either the old or the new values, never a mix.
class Cookie {
public:
    Cookie() = delete;

    static constexpr const char* MAP = "cookie";
    static constexpr const char* KEY_PREFIX = "key_";

    // The name the store is opened under; empty until the profile store sets it.
    static std::string fileName;

    // While a batch is open, puts change the entries in memory only; commit() writes them out
    // together, in one write, and puts every entry back as it was when that write fails. So a
    // save of several keys is one write on the disk: all of it or none. Batches nest; the
    // outermost one writes. A batch left without commit() commits as it ends.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool commit();

    private:
        bool done_ = false;
    };

    // Sets the entry and writes the store out. False when the store can't be opened or the write
    // failed; the entry then keeps its old value in memory too, so memory and disk agree.
    static bool put(const std::string& key, const nlohmann::json& value);
    // The stored value, or null when contains(key) is false.
    static nlohmann::json getObj(const std::string& key);
    // The map exists and holds the entry with a value other than null.
    static bool contains(const std::string& key);
    // Deletes a present entry and writes the store out; false when that write failed (the entry
    // is then kept).
    static bool remove(const std::string& key);
    // Empties the whole store and writes it out; false when the write failed.
    static bool clear();
    // Opens the store now (it is otherwise opened on first use): reads it, sets a damaged one
    // aside and removes what earlier runs left behind. False when it has no valid name.
    static bool open();
    // The store's file, and why its last write failed (empty after a good one).
    static std::string path();
    static std::string lastError();
    // Why the store won't write over its file (it could not be read as it is); empty while it
    // may.
    static std::string writeRefusal();

private:
    // Opened on first use; the platform keeps it for the rest of the run (and forgets it when
    // the store directory changes, so a kept handle could never write into the wrong place).
    static std::shared_ptr<platform::LocalStore> store();
    static std::string entryName(const std::string& key) { return KEY_PREFIX + key; }

    struct Pending {
        int depth = 0;
        bool dirty = false;
        bool failed = false; // a put found no store to write into
        bool hadMap = false;
        nlohmann::json before; // the map as the disk holds it
    };
    static Pending& pending();
};

} // namespace velmora
