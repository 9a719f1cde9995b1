#pragma once

// Gives a service class one instance for the whole run: built at the first getInstance (the
// static's initialisation is thread-safe), destroyed at process exit. A service derives from
// SingleTon<Service> and befriends it, so its constructor can stay private.
template <class T> class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

    virtual ~SingleTon() = default;

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
