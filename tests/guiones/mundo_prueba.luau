-- Instances: creation, properties, signals, methods, services and the tree.
local function mundoNuevo()
	local env = setmetatable({}, { __index = getfenv(0) })
	local W = compilar("motor/mundo", env)()
	ponerMetaVector(W.metaVector)
	local fallos = {}
	W.fallo = function(t)
		fallos[#fallos + 1] = t
	end
	return W, fallos, env
end

local W, fallos = mundoNuevo()
local nuevo, Enum = W.nuevo, W.Enum
local CFrame, Color3, Vector3 = W.geo.CFrame, W.geo.Color3, W.geo.Vector3
local v = vector.create

caso("valores al nacer", function()
	local casos = {
		{ "Part", "Name", "Part" },
		{ "Part", "Transparency", 0 },
		{ "Part", "LocalTransparencyModifier", 0 },
		{ "Part", "Size", v(4, 1, 2) },
		{ "Part", "Color", Color3.new(0.64, 0.64, 0.65) },
		{ "Part", "CastShadow", true },
		{ "Part", "CanCollide", true },
		{ "Part", "AssemblyLinearVelocity", v(0, 0, 0) },
		{ "Part", "CFrame", CFrame.identity },
		{ "Part", "Material", Enum.Material.SmoothPlastic },
		{ "WedgePart", "Name", "Wedge" },
		{ "Seat", "Name", "Seat" },
		{ "SpawnLocation", "Size", v(4, 1, 2) },
		{ "Frame", "Visible", true },
		{ "Frame", "ZIndex", 1 },
		{ "Frame", "LayoutOrder", 0 },
		{ "Frame", "BackgroundColor3", Color3.new(1, 1, 1) },
		{ "Frame", "TextColor3", Color3.new(0, 0, 0) },
		{ "Frame", "TextStrokeTransparency", 1 },
		{ "Frame", "Text", nil },
		{ "TextLabel", "Text", "" },
		{ "TextButton", "TextSize", 14 },
		{ "TextButton", "BackgroundTransparency", 0 },
		{ "Weld", "C0", CFrame.identity },
		{ "Motor6D", "C0", CFrame.identity },
		{ "ScreenGui", "Enabled", true },
		{ "BillboardGui", "MaxDistance", 1e9 },
		{ "SurfaceGui", "Enabled", true },
		{ "Sound", "Volume", 0.5 },
		{ "Sound", "PlaybackSpeed", 1 },
		{ "Sound", "SoundId", "" },
		{ "UIScale", "Scale", 1 },
		{ "Camera", "FieldOfView", 70 },
		{ "Smoke", "Size", 5 },
		{ "Fire", "Enabled", true },
		{ "IntValue", "Value", 0 },
		{ "Humanoid", "Health", 100 },
		{ "Humanoid", "JumpPower", 50 },
		{ "Humanoid", "JumpHeight", 7 },
		{ "Humanoid", "WalkSpeed", 16 },
		{ "Cualquiera", "Name", "Cualquiera" },
	}
	for _, c in casos do
		igual(nuevo(c[1])[c[2]], c[3], c[1] .. "." .. c[2])
	end
	local f = nuevo("TextLabel")
	igual(#f.Size, 4, "Size es un UDim2")
	igual(f.AnchorPoint.X, 0)
	cierto(f.Size ~= nuevo("TextLabel").Size, "cada uno con su UDim2")
	igual(nuevo("ScreenGui").AbsoluteSize, W.pantalla, "AbsoluteSize es la tabla de la pantalla")
	local otra = nuevo("Cualquiera")
	igual(next(otra.pr, next(otra.pr)), nil, "solo Name")
	igual(nuevo("Part").Parent, nil, "sin padre")
end)

caso("números de pieza solo para piezas", function()
	local a, b = nuevo("Part"), nuevo("WedgePart")
	cierto(type(a.numero) == "number" and a.numero >= 1, "número")
	igual(b.numero, a.numero + 1, "el siguiente")
	igual(nuevo("Folder").numero, nil)
	igual(nuevo("Model").numero, nil)
	igual(a.sucia, false, "nace limpia")
end)

caso("servicios y el mundo al cargar", function()
	local s = W.servicio("Lighting")
	igual(W.servicio("Lighting"), s, "el mismo")
	igual(s.Parent, nil, "sin padre")
	igual(s.clase, "Lighting")
	igual(W.espacio, W.servicio("Workspace"))
	igual(W.espacio.Gravity, 196.2)
	local cam = W.espacio.CurrentCamera
	igual(cam.clase, "Camera")
	igual(cam.Parent, nil, "cámara sin padre")
	local uis = W.servicio("UserInputService")
	igual(uis.KeyboardEnabled, true)
	igual(uis.TouchEnabled, false)
	igual(W.reloj, 100)
	igual(W.pantalla.X, 1280)
	igual(W.pantalla.Y, 720)
	igual(buffer.len(W.memoria), 20000 * 84)
	igual(buffer.len(W.publicoEstado), 24)
end)

caso("lectura: método, propiedad, posición, señal, hijo, nada", function()
	local p = nuevo("Part")
	p.CFrame = CFrame.new(1, 2, 3)
	igual(p.Position, v(1, 2, 3), "Position sale del CFrame")
	p.Destroy2 = 5
	igual(p.Destroy2, 5, "propiedad cualquiera")
	p.pr.Destroy = 1
	igual(type(p.Destroy), "function", "el método tapa la propiedad")
	local s = p.ChildAdded
	igual(p.ChildAdded, s, "la señal se crea una vez")
	igual(p.Inventada, nil, "propiedad desconocida")
	local h = nuevo("Folder")
	h.Name = "Caja"
	h.Parent = p
	igual(p.Caja, h, "hijo por nombre")
	-- A stored Position is a plain property and does not move the part.
	p.Position = v(9, 9, 9)
	igual(p.Position, v(9, 9, 9))
	igual(p.CFrame.p, v(1, 2, 3))
	local pr = nuevo("Folder")
	igual(pr.Position, nil, "sin CFrame no hay Position")
end)

caso("los campos del motor no son propiedades", function()
	local o = nuevo("Folder")
	o.red = 7
	igual(rawget(o, "red"), 7, "guardado en el objeto")
	igual(o.pr.red, nil, "no entre las propiedades")
	local hijo = nuevo("Folder")
	hijo.Name = "noRed"
	hijo.Parent = o
	igual(o.noRed, nil, "un campo ausente no busca entre los hijos")
end)

caso("IsA, IsDescendantOf, FindFirstChildOfClass, GetChildren", function()
	for _, c in { "Part", "WedgePart", "Seat", "SpawnLocation" } do
		igual(nuevo(c):IsA("BasePart"), true, c .. " es BasePart")
	end
	for _, c in { "Folder", "Model", "Weld", "Frame", "MeshPart" } do
		igual(nuevo(c):IsA("BasePart"), false, c .. " no es BasePart")
	end
	igual(nuevo("Seat"):IsA("Part"), false, "sin herencia")
	igual(nuevo("Seat"):IsA("Seat"), true)

	local a, b, c = nuevo("Model"), nuevo("Folder"), nuevo("Part")
	b.Parent = a
	c.Parent = b
	igual(c:IsDescendantOf(a), true)
	igual(c:IsDescendantOf(b), true)
	igual(a:IsDescendantOf(c), false)
	igual(c:IsDescendantOf(c), false, "no de sí mismo")
	igual(b:FindFirstChildOfClass("Part"), c)
	igual(b:FindFirstChildOfClass("BasePart"), nil, "clase exacta")
	local lista = b:GetChildren()
	igual(#lista, 1)
	lista[2] = a
	igual(#b.hijos, 1, "una copia")
end)

caso("WaitForChild no espera: falla con su mensaje", function()
	local o = nuevo("Folder")
	o.Name = "Base"
	falla(function()
		o:WaitForChild("Techo")
	end, "falta Techo en Base")
	local h = nuevo("Folder")
	h.Name = "Techo"
	h.Parent = o
	igual(o:WaitForChild("Techo"), h)
end)

caso("cambiar de padre: orden de hijos, señales, ciclos", function()
	local a, b = nuevo("Folder"), nuevo("Folder")
	local x, y = nuevo("Folder"), nuevo("Folder")
	local agregados, quitados = {}, {}
	a.ChildAdded:Connect(function(h)
		agregados[#agregados + 1] = h
	end)
	a.ChildRemoved:Connect(function(h)
		quitados[#quitados + 1] = h
	end)
	x.Parent = a
	y.Parent = a
	igual(a.hijos[1], x)
	igual(a.hijos[2], y)
	igual(#agregados, 2)
	igual(agregados[1], x)
	x.Parent = a
	igual(#agregados, 2, "al mismo padre no pasa nada")
	x.Parent = b
	igual(quitados[1], x)
	igual(#a.hijos, 1)
	igual(b.hijos[1], x)
	igual(x.Parent, b)
	falla(function()
		b.Parent = x
	end, "dentro de sí mismo")
	falla(function()
		b.Parent = b
	end, "dentro de sí mismo")
	igual(b.Parent, nil, "el ciclo no se hizo")
	falla(function()
		b.Parent = "no"
	end, "objeto")
end)

caso("señales: orden, conectar durante el disparo, desconectar, Once", function()
	local s = W.nuevaSenal()
	local orden = {}
	local tarde
	local c2
	s:Connect(function(n)
		orden[#orden + 1] = "a" .. n
		if not tarde then
			tarde = s:Connect(function(m)
				orden[#orden + 1] = "nuevo" .. m
			end)
		end
		c2:Disconnect()
	end)
	c2 = s:Connect(function(n)
		orden[#orden + 1] = "b" .. n
	end)
	s:Connect(function(n)
		orden[#orden + 1] = "c" .. n
	end)
	s:fire(1)
	igual(table.concat(orden, ","), "a1,c1", "el nuevo no corre en el mismo disparo; el desconectado tampoco")
	table.clear(orden)
	s:fire(2)
	igual(table.concat(orden, ","), "a2,c2,nuevo2")
	igual(c2.Connected, false)
	c2:Disconnect()

	local veces = 0
	local una = s:Once(function()
		veces += 1
	end)
	s:fire(3)
	s:fire(4)
	igual(veces, 1, "Once corre una vez")
	igual(una.Connected, false)
	igual(s.Wait, nil, "no hay Wait")
	falla(function()
		s:Connect(nil)
	end, "Connect necesita una función")
	s:fire(5)
end)

caso("un manejador que falla no para a los demás", function()
	table.clear(fallos)
	local s = W.nuevaSenal()
	local corrio = false
	s:Connect(function()
		error("roto a propósito")
	end)
	s:Connect(function()
		corrio = true
	end)
	s:fire()
	cierto(corrio, "el segundo corrió")
	igual(#fallos, 1)
	cierto(string.find(fallos[1], "roto a propósito", 1, true), "el error")
	cierto(string.find(fallos[1], "\n", 1, true), "con la traza")
end)

caso("cada manejador en su corrutina, antes de que fire vuelva", function()
	local s = W.nuevaSenal()
	local pasos = {}
	s:Connect(function()
		pasos[#pasos + 1] = "a"
		coroutine.yield()
		pasos[#pasos + 1] = "nunca aquí en este disparo"
	end)
	s:Connect(function()
		pasos[#pasos + 1] = "b"
	end)
	s:fire()
	igual(table.concat(pasos, ","), "a,b")
end)

caso("propiedades: señal de cambio solo cuando cambia con ~=", function()
	local p = nuevo("Part")
	local veces = 0
	p:GetPropertyChangedSignal("CFrame"):Connect(function()
		veces += 1
	end)
	igual(p:GetPropertyChangedSignal("CFrame"), p.cambios.CFrame, "una sola señal")
	p.CFrame = CFrame.new(1, 2, 3)
	igual(veces, 1)
	p.CFrame = CFrame.new(1, 2, 3)
	igual(veces, 1, "marco igual, otra tabla")
	p.CFrame = CFrame.new(1, 2, 4)
	igual(veces, 2)
	local nombres = 0
	p:GetPropertyChangedSignal("Name"):Connect(function()
		nombres += 1
	end)
	p.Name = "Part"
	igual(nombres, 0, "el mismo texto")
	p.Name = "Otra"
	igual(nombres, 1)
	local t = {}
	p.Cosa = t
	local cosas = 0
	p:GetPropertyChangedSignal("Cosa"):Connect(function()
		cosas += 1
	end)
	p.Cosa = t
	p.Cosa = {}
	igual(cosas, 1, "las tablas se comparan por identidad")
end)

caso("atributos", function()
	local o = nuevo("Folder")
	local veces = 0
	o:GetAttributeChangedSignal("Vida"):Connect(function()
		veces += 1
	end)
	igual(o:GetAttributeChangedSignal("Vida"), o.cambios["@Vida"])
	o:SetAttribute("Vida", 10)
	o:SetAttribute("Vida", 10)
	igual(veces, 1, "solo cuando cambia")
	igual(o:GetAttribute("Vida"), 10)
	o:SetAttribute("Vida", nil)
	igual(veces, 2)
	igual(o:GetAttribute("Vida"), nil)
	o:SetAttribute("Otro", 1)
	igual(veces, 2, "otro atributo")
end)

caso("ganchos de la red: alCambio, alPadre, alDestruir", function()
	local vistos = {}
	W.alCambio = function(o, k)
		vistos[#vistos + 1] = "cambio " .. k
	end
	W.alPadre = function(o, p)
		vistos[#vistos + 1] = "padre " .. (p and p.Name or "nil")
	end
	W.alDestruir = function(o)
		vistos[#vistos + 1] = "destruir " .. o.Name
	end
	local a = nuevo("Folder")
	a.Name = "A"
	a.Valor = 1
	igual(#vistos, 0, "sin red no se avisa del cambio")
	a.red = 9
	a.Valor = 2
	a.Valor = 2
	a:SetAttribute("X", 1)
	a.Parent = W.espacio
	a:Destroy()
	igual(table.concat(vistos, ","), "cambio Valor,cambio @X,padre Workspace,destruir A,padre nil")
	W.alCambio, W.alPadre, W.alDestruir = nil, nil, nil
end)

caso("Destroy y ClearAllChildren", function()
	local m = nuevo("Model")
	local a, b = nuevo("Part"), nuevo("Folder")
	a.Parent = m
	b.Parent = m
	local h = nuevo("Part")
	h.Parent = b
	m.Parent = W.espacio
	m:Destroy()
	igual(m.Parent, nil)
	igual(m.muerto, true)
	igual(a.muerto, true, "los hijos también")
	igual(h.muerto, true, "y los nietos")
	igual(a.Parent, nil)
	igual(#m.hijos, 0)
	-- A destroyed object stays readable.
	igual(a.Name, "Part")
	local c = nuevo("Folder")
	for _ = 1, 3 do
		nuevo("Folder").Parent = c
	end
	c:ClearAllChildren()
	igual(#c.hijos, 0)
	igual(c.muerto, nil, "el padre sigue")
end)

caso("Clone copia piezas y propiedades, no uniones ni atributos", function()
	local m = nuevo("Model")
	m:SetAttribute("Equipo", 1)
	local a, b = nuevo("Part"), nuevo("Part")
	a.Name = "A"
	a.Color = Color3.new(1, 0, 0)
	a.CFrame = CFrame.new(5, 0, 0)
	a.Parent = m
	b.Name = "B"
	b.Parent = m
	local w = nuevo("Weld")
	w.Part0 = a
	w.Part1 = b
	w.Parent = a
	m.PrimaryPart = a
	local c = m:Clone()
	igual(c.clase, "Model")
	igual(c.Parent, nil, "sin padre")
	igual(c:GetAttribute("Equipo"), nil, "sin atributos")
	local ca = c:FindFirstChild("A")
	cierto(ca and ca ~= a, "pieza copiada")
	igual(ca.Color, Color3.new(1, 0, 0))
	igual(ca.CFrame, CFrame.new(5, 0, 0))
	cierto(ca.numero ~= a.numero, "número propio")
	igual(ca:FindFirstChildOfClass("Weld"), nil, "sin uniones")
	igual(c.PrimaryPart, a, "las referencias se copian tal cual")
	cierto(ca.sucia, "la copia queda marcada")
end)

caso("asientos: Sit, Levantar, Sit = false", function()
	local asiento = nuevo("Seat")
	asiento.CFrame = CFrame.new(10, 0, 0)
	local otro = nuevo("Seat")
	local modelo = nuevo("Model")
	local h = nuevo("Humanoid")
	h.Parent = modelo
	local raiz = nuevo("Part")
	raiz.Name = "HumanoidRootPart"
	raiz.Parent = modelo
	asiento:Sit(h)
	igual(h.SeatPart, asiento)
	igual(asiento.Occupant, h)
	igual(raiz.CFrame.p, v(10, 2.5, 0), "sube 2.5")
	otro:Sit(h)
	igual(asiento.Occupant, nil, "deja el primero")
	igual(h.SeatPart, otro)
	h.Sit = false
	igual(h.SeatPart, nil)
	igual(otro.Occupant, nil)
	igual(h.pr.Sit, nil, "no se guarda")
	h.Sit = true
	igual(h.pr.Sit, true, "otro valor se guarda")
	igual(type(h.Sit), "function", "leer Sit da el método")
	otro:Levantar()
	igual(otro.Occupant, nil, "sin ocupante no pasa nada")
end)

caso("LoadCharacterAsync", function()
	local j = nuevo("Player")
	local visto
	j.CharacterAdded:Connect(function(m)
		visto = m
	end)
	j:LoadCharacterAsync()
	local m = j.Character
	igual(visto, m)
	igual(m.clase, "Model")
	igual(m.Parent, W.espacio)
	igual(m.hijos[1].clase, "Humanoid", "el humanoide primero")
	local raiz = m.HumanoidRootPart
	igual(raiz.clase, "Part")
	igual(raiz.Transparency, 1)
	igual(m.PrimaryPart, raiz)
	igual(m:GetPivot(), raiz.CFrame)
	m:PivotTo(CFrame.new(0, 7, 0))
	igual(raiz.CFrame, CFrame.new(0, 7, 0))
	igual(nuevo("Model"):GetPivot(), CFrame.identity)
end)

caso("jugadores y eventos remotos sin red", function()
	local jugadores = W.servicio("Players")
	local yo, otro = nuevo("Player"), nuevo("Player")
	yo.UserId = 1
	otro.UserId = 2
	yo.Parent = jugadores
	otro.Parent = jugadores
	W.jugador = yo
	igual(#jugadores:GetPlayers(), 2)
	igual(jugadores:GetPlayerByUserId(2), otro)
	igual(jugadores:GetPlayerByUserId(3), nil)
	local cuerpo = nuevo("Model")
	otro.Character = cuerpo
	igual(jugadores:GetPlayerFromCharacter(cuerpo), otro)
	igual(jugadores:GetPlayerFromCharacter(nil), nil)

	local r = nuevo("RemoteEvent")
	local servidor, cliente = {}, {}
	r.OnServerEvent:Connect(function(j, a, b, c)
		servidor[#servidor + 1] = { j, a, b, c }
	end)
	r.OnClientEvent:Connect(function(a)
		cliente[#cliente + 1] = a
	end)
	r:FireServer("x", nil, 3)
	igual(servidor[1][1], yo, "con el jugador local")
	igual(servidor[1][2], "x")
	igual(servidor[1][4], 3, "un nil en medio no corta")
	r:FireAllClients("todos")
	r:FireClient(otro, "a otro")
	r:FireClient(yo, "a mí")
	igual(table.concat(cliente, ","), "todos,a mí")

	local enviados = {}
	W.red = {
		alServidor = function(o, ...)
			enviados[#enviados + 1] = { "servidor", o, ... }
		end,
		aClientes = function(o, j, ...)
			enviados[#enviados + 1] = { "clientes", o, j, ... }
		end,
	}
	r:FireServer(1)
	r:FireAllClients(2)
	r:FireClient(otro, 3)
	W.red = nil
	igual(#enviados, 3)
	igual(enviados[1][3], 1)
	igual(enviados[2][3], nil, "a todos: sin jugador")
	igual(enviados[3][3], otro)
	igual(#servidor, 1, "con red no se dispara aquí")
	W.jugador = nil
end)

caso("sonidos y emisores", function()
	local antes = W.sonidosHechos
	local s, t = nuevo("Sound"), nuevo("Sound")
	igual(s.numeroSonido, antes + 1)
	igual(t.numeroSonido, antes + 2)
	igual(W.sonando[s], nil, "uno nuevo no suena")
	s:Play()
	s:Play()
	igual(s.suena, true)
	igual(s.vuelta, 2)
	igual(W.sonando[s], W.reloj, "suena desde su último Play")
	s:Pause()
	igual(s.suena, false)
	igual(W.sonando[s], nil, "en pausa no suena")
	s:Play()
	s:Destroy()
	igual(s.suena, false, "uno destruido ya no suena")
	igual(W.sonando[s], nil, "uno destruido sale")
	s:Play()
	igual(W.sonando[s], nil, "ni aunque lo toquen")
	t:Play()
	t:Stop()
	igual(W.sonando[t], nil, "parado sale")
	t:Destroy()
	igual(nuevo("Sound").numeroSonido, antes + 3, "los números no se reusan")
	local p = nuevo("Part")
	p:Play()
	igual(W.sonando[p], nil, "solo suenan los sonidos")
	local n = #W.emisores
	local h, f = nuevo("Smoke"), nuevo("Fire")
	igual(W.emisores[n + 1], h)
	igual(W.emisores[n + 2], f)
end)

caso("Emit pide confeti en la posición del padre", function()
	local W2, _, env = mundoNuevo()
	local pedidos = {}
	env.confeti = function(p, n, c)
		pedidos[#pedidos + 1] = { p, n, c }
	end
	local e = W2.nuevo("ParticleEmitter")
	e:Emit(10)
	igual(#pedidos, 0, "sin padre nada")
	local p = W2.nuevo("Part")
	p.CFrame = W2.geo.CFrame.new(1, 2, 3)
	e.Parent = p
	e:Emit(10)
	igual(pedidos[1][1], v(1, 2, 3))
	igual(pedidos[1][2], 10)
	igual(pedidos[1][3], W2.geo.Color3.new(0.64, 0.64, 0.65), "gris sin Color")
	local rojo = W2.geo.Color3.new(1, 0, 0)
	e.Color = { rojo, W2.geo.Color3.new(0, 0, 1) }
	e:Emit(3)
	igual(pedidos[2][3], rojo, "el primero de la secuencia")
	local suelto = W2.nuevo("Attachment")
	local e2 = W2.nuevo("ParticleEmitter")
	e2.Parent = suelto
	e2:Emit(1)
	igual(#pedidos, 2, "un padre sin CFrame no da confeti")
end)

caso("métodos sencillos", function()
	local o = nuevo("Folder")
	igual(o:LoadAsync(), Enum.AssetFetchStatus.Failure)
	igual(o:IsStudio(), false)
	igual(o:GetFocusedTextBox(), nil)
	igual(o:GetLastInputType(), Enum.UserInputType.Keyboard)
	W.entrada = Enum.UserInputType.Gamepad1
	igual(o:GetLastInputType(), Enum.UserInputType.Gamepad1)
	W.entrada = nil
	o:SetStateEnabled()
	o:SetNetworkOwner()
	o:SetCoreGuiEnabled()
	igual(o:GetServerTimeNow(), W.reloj)
	W.desfase = 2.5
	igual(o:GetServerTimeNow(), W.reloj + 2.5)
	W.desfase = nil
	local f = function() end
	o:BindToRenderStep("x", 1, f)
	igual(W.dibujar, f)
	W.dibujar = nil
	local piezas = { nuevo("Part"), nuevo("Part") }
	o:BulkMoveTo(piezas, { CFrame.new(1, 0, 0), CFrame.new(2, 0, 0) })
	igual(piezas[2].CFrame, CFrame.new(2, 0, 0))
end)

caso("las carpetas de módulos", function()
	local compartido = W.compartido
	igual(compartido.Name, "Shared")
	igual(compartido.Parent, W.servicio("ReplicatedStorage"))
	igual(W.servicio("ReplicatedStorage").Shared, compartido)
	local nombres = {}
	for _, m in compartido:GetChildren() do
		igual(m.clase, "ModuleScript")
		nombres[#nombres + 1] = m.Name
	end
	igual(table.concat(nombres, ","), table.concat(listar("shared"), ","), "uno por módulo, en orden")
	igual(compartido.Config.ruta, "reglas/shared/Config")
	igual(W.servidor.Parent, nil)
	igual(W.cliente.Parent, nil)
	igual(W.servidor.Eco.ruta, "reglas/server/Eco")
	igual(W.cliente.Vista.ruta, "reglas/client/Vista")
	igual(W.servidor:FindFirstChild("main.server"), nil, "el principal no es un módulo")
end)
