// A stand-in screen state for the condition language: term values set by name and id, and a log
// of every read in order. TermValueFn carries no context, so the fake that was made last is the
// one that TTermFake::Read answers from.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct TTermValue {
    std::string name;
    int id;
    float value;
};

class TTermFake {
public:
    TTermFake() : previous_(Current()) { Current() = this; }
    explicit TTermFake(std::vector<TTermValue> values) : TTermFake() { values_ = std::move(values); }
    ~TTermFake() { Current() = previous_; }
    TTermFake(const TTermFake&) = delete;
    TTermFake& operator=(const TTermFake&) = delete;

    TTermFake& Set(const std::string& name, int id, float value) {
        values_.push_back({name, id, value});
        return *this;
    }
    const std::vector<std::pair<std::string, int>>& Reads() const { return reads_; }

    // A term that was not set reads 0.
    static float Read(const char* name, int id) {
        TTermFake* fake = Current();
        fake->reads_.emplace_back(name, id);
        for (const TTermValue& v : fake->values_)
            if (v.name == name && v.id == id) return v.value;
        return 0.0f;
    }

private:
    static TTermFake*& Current() {
        static TTermFake* current = nullptr;
        return current;
    }
    TTermFake* previous_;
    std::vector<TTermValue> values_;
    std::vector<std::pair<std::string, int>> reads_;
};
