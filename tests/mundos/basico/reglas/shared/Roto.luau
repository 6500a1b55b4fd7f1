-- Does not compile: require passes the compiler's error to its caller.
local = 1
